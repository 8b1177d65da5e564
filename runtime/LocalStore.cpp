/*
 * Keeps named records as JSON text on a device and as maps of values in memory. A record reads and
 * decodes its device copy once, in its constructor; after that, changes touch only the map until
 * flush() writes it back whole or clear() empties both. Decoding is all or nothing: one unreadable
 * value rejects the whole record, which then starts empty with the reason in loadError().
 * LocalStore owns the records, so callers that open the same name share one map.
 */
#include "runtime/LocalStore.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace rt {

namespace {
constexpr const char* kFormat = "escape-record";
constexpr int kVersion = 1;

// Thrown from the parser's callback when a list or object opens too deep: the parse stops there,
// before a deep tree exists (building, reading and freeing one all recurse).
struct TooDeep {};

nlohmann::json parseShallow(const std::string& bytes) {
    nlohmann::json::parser_callback_t limit = [](int depth, nlohmann::json::parse_event_t event,
                                                 nlohmann::json&) {
        // The root opens at depth 0, so with kMaxDepth at 8 the containers at depths 0 to 7 pass
        // and a ninth nested one throws.
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= SharedRecord::kMaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(bytes, limit);
    } catch (const TooDeep&) {
        throw std::runtime_error("the record nests deeper than " +
                                 std::to_string(SharedRecord::kMaxDepth) + " levels");
    } catch (const nlohmann::json::parse_error&) {
        throw std::runtime_error("the record is not valid JSON");
    }
}
}  // namespace

SharedRecord::SharedRecord(StoreDevice& device, std::string name)
    : device_(device), name_(std::move(name)) {
    auto bytes = device_.read(name_);
    if (!bytes) return;
    try {
        data_ = decode(*bytes);
    } catch (const std::exception& e) {
        data_.clear();
        // The record stays usable but empty, and a later flush() writes under the same name, so
        // the unreadable bytes are set aside first.
        std::string kept = device_.quarantine(name_);
        loadError_ = std::string(e.what()) + " (kept as " + kept + ")";
    }
}

Value SharedRecord::get(const std::string& key) const {
    auto it = data_.find(key);
    return it == data_.end() ? Value() : it->second;
}

bool SharedRecord::flush() {
    return device_.write(name_, encode(data_));
}

void SharedRecord::clear() {
    data_.clear();
    device_.remove(name_);
}

std::string SharedRecord::encode(const std::map<std::string, Value>& data) {
    nlohmann::json j;
    j["format"] = kFormat;
    j["version"] = kVersion;
    // Made an object explicitly: an empty map would otherwise leave this null, which decode()
    // refuses as holding no data.
    nlohmann::json d = nlohmann::json::object();
    for (const auto& [k, v] : data) d[k] = v.toJson();
    j["data"] = d;
    return j.dump(1);
}

std::map<std::string, Value> SharedRecord::decode(const std::string& bytes) {
    nlohmann::json j = parseShallow(bytes);
    if (!j.is_object() || j.value("format", "") != kFormat)
        throw std::runtime_error("the file is not a saved record of this game");
    if (!j.contains("version") || !j["version"].is_number_integer() ||
        j["version"].get<int>() != kVersion)
        throw std::runtime_error("the record has an unknown version");
    if (!j.contains("data") || !j["data"].is_object())
        throw std::runtime_error("the record holds no data");
    std::map<std::string, Value> out;
    for (const auto& [k, v] : j["data"].items()) {
        try {
            out[k] = Value::fromJson(v);
        } catch (const std::invalid_argument&) {
            throw std::runtime_error("the key \"" + k + "\" holds no readable value");
        }
    }
    return out;
}

// The returned reference holds for as long as the store does, since records are never dropped from
// the map.
SharedRecord& LocalStore::open(const std::string& name) {
    auto it = records_.find(name);
    if (it != records_.end()) return *it->second;
    auto rec = std::make_unique<SharedRecord>(device_, name);
    auto& ref = *rec;
    records_[name] = std::move(rec);
    return ref;
}

}  // namespace rt
