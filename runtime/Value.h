#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

namespace rt {

// A dynamically typed value as the game's state and saved records hold it: unset (an index
// past a list's end, a key never written), none, integer, number, Boolean, text or a list.
// Equality follows the game's rules: numbers compare by value whatever their kind, a text
// never equals a number, and unset equals nothing.
class Value {
public:
    struct Unset {};
    struct None {};
    using ListData = std::vector<Value>;

    Value() = default;
    Value(None) : v_(None{}) {}
    Value(int i) : v_(static_cast<int32_t>(i)) {}
    Value(double d) : v_(d) {}
    Value(bool b) : v_(b) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(ListData l) : v_(std::move(l)) {}

    static Value none() { return Value(None{}); }

    bool isUnset() const { return std::holds_alternative<Unset>(v_); }
    bool isNone() const { return std::holds_alternative<None>(v_); }
    bool isInt() const { return std::holds_alternative<int32_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isNumber() const { return isInt() || isReal(); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isList() const { return std::holds_alternative<ListData>(v_); }

    // Conversions; a value of another kind converts the way the game expects
    // (texts of digits to numbers, unset and none to 0 or "").
    int32_t toInt() const;
    double toNumber() const;
    bool toBool() const;
    std::string toText() const;
    const ListData& list() const;
    ListData& list();

    friend bool operator==(const Value& a, const Value& b);
    friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

    // JSON with the kind kept: integers as JSON integers, numbers as JSON reals, unset as
    // {"unset": true}.
    nlohmann::json toJson() const;
    // Throws std::invalid_argument on JSON that no value maps to.
    static Value fromJson(const nlohmann::json& j);
    std::string debug() const;

private:
    std::variant<Unset, None, int32_t, double, bool, std::string, ListData> v_;
};

// The game's lists: 1-based by convention with "" at index 0 (the inventory order is the
// exception). Reading past the end gives unset; writing past the end extends the list.
class List {
public:
    List() = default;
    List(std::initializer_list<Value> items) : items_(items) {}
    explicit List(Value::ListData items) : items_(std::move(items)) {}

    // "" followed by count copies of v.
    static List oneBased(int count, const Value& v);

    Value get(int i) const;
    void set(int i, const Value& v);
    Value operator[](int i) const { return get(i); }
    int length() const { return static_cast<int>(items_.size()); }
    void push(const Value& v) { items_.push_back(v); }
    void insertFront(const Value& v) { items_.insert(items_.begin(), v); }
    void removeAt(int i);
    // First index from `from` whose element equals v, or -1.
    int indexOf(const Value& v, int from = 0) const;
    void clear() { items_.clear(); }

    const Value::ListData& items() const { return items_; }
    Value toValue() const { return Value(items_); }
    // As for list values: unset elements match each other, so a list equals its copy.
    friend bool operator==(const List& a, const List& b) {
        return Value(a.items_) == Value(b.items_);
    }

private:
    Value::ListData items_;
};

}  // namespace rt
