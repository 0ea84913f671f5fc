// Memory_Key_Value_Store: a Key_Value_Store kept in memory, for tests and "--save :memory:".
#pragma once

#include <map>

#include "engine/services/Key_Value_Store.h"

namespace eng {

class Memory_Key_Value_Store final : public Key_Value_Store {
public:
    int Get_Int(const std::string& key, int fallback = 0) const override {
        auto it = values_.find(key);
        if (it == values_.end())
            return fallback;
        const int* v = std::get_if<int>(&it->second);
        return v ? *v : fallback;
    }
    std::string Get_String(const std::string& key, const std::string& fallback = "") const override {
        auto it = values_.find(key);
        if (it == values_.end())
            return fallback;
        const std::string* v = std::get_if<std::string>(&it->second);
        return v ? *v : fallback;
    }
    bool Has_Key(const std::string& key) const override { return values_.count(key) != 0; }
    bool Save(const std::vector<Entry>& entries) override {
        ++save_count_;
        for (const Entry& e : entries) values_[e.Key] = e.Val;
        return true;
    }
    bool Is_Healthy() const override { return true; }
    // There is no file to keep: the values move to Kept_Aside() (for tests) and the store is empty.
    bool Set_Aside(std::string& kept_as) override {
        kept_as.clear();
        kept_aside_ = std::move(values_);
        values_.clear();
        return true;
    }
    const std::map<std::string, Value>& Kept_Aside() const { return kept_aside_; }
    // How many transactions were saved (tests check that a save is one transaction).
    int Save_Count() const { return save_count_; }

private:
    std::map<std::string, Value> values_;
    std::map<std::string, Value> kept_aside_;
    int save_count_ = 0;
};

}  // namespace eng
