/*
 * Implements the conversions, equality and JSON form of a dynamically typed value, and the bounds
 * handling of the list built on it. Conversions test the held kind in turn and fall back to a
 * default instead of throwing; only fromJson rejects its input. List reads and searches go through
 * Value, so an index out of range yields unset and a search follows Value's equality.
 */
#include "runtime/Value.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace rt {

// Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Text that is no number arrives as
// NaN and gives 0.
int32_t Value::toInt() const {
    double d = toNumber();
    if (std::isnan(d) || std::isinf(d)) return 0;
    return static_cast<int32_t>(d);
}

double Value::toNumber() const {
    if (auto* i = std::get_if<int32_t>(&v_)) return *i;
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&v_)) {
        if (s->empty()) return 0;
        double out = 0;
        auto r = std::from_chars(s->data(), s->data() + s->size(), out);
        // The whole text must be a number: "12" gives 12, while "12px" and " 12" give NaN.
        if (r.ec != std::errc() || r.ptr != s->data() + s->size()) return std::nan("");
        return out;
    }
    return 0;
}

bool Value::toBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (isInt() || isReal()) return toNumber() != 0;
    // Any non-empty text is true, even "0" and "false"; a list is true even when empty.
    if (auto* s = std::get_if<std::string>(&v_)) return !s->empty();
    if (isList()) return true;
    return false;
}

static std::string numberText(double d) {
    // Whole values print without a point, so 2.0 reads "2", and the bound keeps the cast within
    // long long. Others get 15 significant digits, which turns 0.1 + 0.2 into "0.3".
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        std::ostringstream o;
        o << static_cast<long long>(d);
        return o.str();
    }
    std::ostringstream o;
    o.precision(15);
    o << d;
    return o.str();
}

std::string Value::toText() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    if (auto* i = std::get_if<int32_t>(&v_)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v_)) return numberText(*d);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? "true" : "false";
    if (isNone()) return "null";
    if (isUnset()) return "undefined";
    std::string out;
    // Nested lists flatten, as no brackets are written: [1, [2, 3]] reads "1,2,3".
    for (size_t i = 0; i < list().size(); ++i) out += (i ? "," : "") + list()[i].toText();
    return out;
}

const Value::ListData& Value::list() const {
    static const ListData empty;
    if (auto* l = std::get_if<ListData>(&v_)) return *l;
    return empty;
}

// Write access turns any other kind into an empty list and loses the old content. To read without
// that effect, go through a const Value.
Value::ListData& Value::list() {
    if (!isList()) v_ = ListData{};
    return std::get<ListData>(v_);
}

bool operator==(const Value& a, const Value& b) {
    // Must come first: two unset values would otherwise reach the list comparison, both read as
    // empty lists and match.
    if (a.isUnset() || b.isUnset()) return false;
    if (a.isNumber() && b.isNumber()) return a.toNumber() == b.toNumber();
    if (a.v_.index() != b.v_.index()) return false;
    if (a.isText()) return std::get<std::string>(a.v_) == std::get<std::string>(b.v_);
    if (a.isBool()) return std::get<bool>(a.v_) == std::get<bool>(b.v_);
    if (a.isNone()) return true;
    const auto& la = a.list();
    const auto& lb = b.list();
    if (la.size() != lb.size()) return false;
    for (size_t i = 0; i < la.size(); ++i) {
        // Unset elements match each other inside lists so that a list equals its copy.
        if (la[i].isUnset() && lb[i].isUnset()) continue;
        if (!(la[i] == lb[i])) return false;
    }
    return true;
}

nlohmann::json Value::toJson() const {
    using nlohmann::json;
    if (isUnset()) return json{{"unset", true}};
    if (isNone()) return nullptr;
    if (auto* i = std::get_if<int32_t>(&v_)) return *i;
    if (auto* d = std::get_if<double>(&v_)) {
        // Keep the real kind even for whole values: 2.0 is written "2.0".
        return json(*d);
    }
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    json arr = json::array();
    for (const auto& e : list()) arr.push_back(e.toJson());
    return arr;
}

Value Value::fromJson(const nlohmann::json& j) {
    if (j.is_null()) return none();
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number_integer() || j.is_number_unsigned()) {
        auto n = j.get<long long>();
        // Integers beyond 32 bits become reals: 3000000000 is read as 3000000000.0.
        if (n < INT32_MIN || n > INT32_MAX) return Value(static_cast<double>(n));
        return Value(static_cast<int>(n));
    }
    if (j.is_number_float()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    if (j.is_array()) {
        ListData l;
        for (const auto& e : j) l.push_back(fromJson(e));
        return Value(std::move(l));
    }
    // Only the exact object toJson writes for unset is accepted. Any other object throws, and
    // inside an array it fails the whole list.
    if (j.is_object() && j.size() == 1 && j.contains("unset") && j["unset"] == true) return {};
    throw std::invalid_argument("not a stored value: " + j.dump());
}

std::string Value::debug() const {
    return toJson().dump();
}

// The length includes the "" in front: a count of 3 gives length 4 and items at 1 to 3.
List List::oneBased(int count, const Value& v) {
    List l;
    l.items_.reserve(static_cast<size_t>(count) + 1);
    l.items_.push_back(Value(""));
    for (int i = 0; i < count; ++i) l.items_.push_back(v);
    return l;
}

Value List::get(int i) const {
    if (i < 0 || i >= length()) return {};
    return items_[static_cast<size_t>(i)];
}

void List::set(int i, const Value& v) {
    if (i < 0) return;
    // The gap fills with unset: setting index 5 in a list of length 3 leaves 3 and 4 unset.
    if (i >= length()) items_.resize(static_cast<size_t>(i) + 1);
    items_[static_cast<size_t>(i)] = v;
}

void List::removeAt(int i) {
    if (i < 0 || i >= length()) return;
    items_.erase(items_.begin() + i);
}

// Looking for unset always gives -1, since unset equals nothing. From the default start, ""
// matches the filler at index 0.
int List::indexOf(const Value& v, int from) const {
    for (int i = std::max(0, from); i < length(); ++i)
        if (items_[static_cast<size_t>(i)] == v) return i;
    return -1;
}

}  // namespace rt
