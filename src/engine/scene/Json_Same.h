// Json_Same: whether two JSON values are the same value of the same types throughout (for tests and fuzzing).
#pragma once

#include <cstring>
#include <nlohmann/json.hpp>

namespace eng {

// nlohmann's == takes 1, 1u and 1.0 as equal; a parse must give the very types nlohmann gives.
inline bool Json_Same(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type())
        return false;
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Json_Same(a[i], b[i]))
                return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !Json_Same(ia.value(), ib.value()))
                return false;
        return true;
    }
    if (a.is_number_float()) {
        // The same double, bit for bit (so -0.0 is not 0.0).
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

}  // namespace eng
