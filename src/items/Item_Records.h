// Item_Records: the saved text form shared by the items and badge strings — "name>value" records joined by
// "\".
#pragma once

#include <string>
#include <vector>

namespace neon {

class Item_Records {
public:
    struct Record {
        std::string Name;
        std::string Value;
    };

    // The records joined by "\"; the empty string for none. Names and values must contain
    // neither "\" nor ">" (the format has no escaping).
    static std::string Join(const std::vector<Record>& records);

    // The records of `text` in order. A record is split at ">": the first part is the name, the
    // second the value, further parts are ignored. Empty records (as a trailing "\" leaves) are
    // skipped; a non-empty record without ">" is skipped and returned in `malformed`, so the
    // caller can report it while the other records still apply.
    static std::vector<Record> Split(const std::string& text, std::vector<std::string>* malformed = nullptr);
};

}  // namespace neon
