#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "runtime/Services.h"
#include "runtime/Value.h"

namespace rt {

// One saved record: keys and values in memory; the device copy changes only by flush() or
// clear().
class SharedRecord {
public:
    SharedRecord(StoreDevice& device, std::string name);

    const std::string& name() const { return name_; }
    std::map<std::string, Value>& data() { return data_; }
    const std::map<std::string, Value>& data() const { return data_; }
    Value get(const std::string& key) const;
    void set(const std::string& key, const Value& v) { data_[key] = v; }
    bool has(const std::string& key) const { return data_.count(key) > 0; }
    int size() const { return static_cast<int>(data_.size()); }

    // Writes the record to the device; false when the device refused.
    bool flush();
    // Empties the record in memory and on the device.
    void clear();
    // Why the device copy could not be read when the record was opened ("" when it could, or
    // when there was none). The unreadable file was kept beside the store under a new name.
    const std::string& loadError() const { return loadError_; }

    // How deep lists and objects may nest in a record: a record holds an object of values, some
    // of them lists, so its own depth is three; the rest is margin.
    static constexpr int kMaxDepth = 8;

    static std::string encode(const std::map<std::string, Value>& data);
    // Throws std::runtime_error on bytes that are not a record, or that nest deeper than
    // kMaxDepth.
    static std::map<std::string, Value> decode(const std::string& bytes);

private:
    StoreDevice& device_;
    std::string name_;
    std::map<std::string, Value> data_;
    std::string loadError_;
};

// Records by storage name; a record is read from the device the first time it is opened.
class LocalStore {
public:
    explicit LocalStore(StoreDevice& device) : device_(device) {}
    SharedRecord& open(const std::string& name);
    StoreDevice& device() { return device_; }
    // Distinct for every store of the run; an address may come back once a store is gone.
    uint64_t serial() const { return serial_; }

private:
    static inline uint64_t nextSerial_ = 1;
    StoreDevice& device_;
    uint64_t serial_ = nextSerial_++;
    std::map<std::string, std::unique_ptr<SharedRecord>> records_;
};

}  // namespace rt
