/*
 * Converts between a list of records and its text form. Join writes names and values unescaped, so
 * Split can restore them only if they hold no separator.
 */
#include "items/Item_Records.h"

namespace neon {

std::string Item_Records::Join(const std::vector<Record>& records) {
    std::string out;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0)
            out += '\\';
        out += records[i].Name;
        out += '>';
        out += records[i].Value;
    }
    return out;
}

std::vector<Item_Records::Record> Item_Records::Split(const std::string& text,
                                                      std::vector<std::string>* malformed) {
    std::vector<Record> records;
    size_t start = 0;
    // At start == size the last pass sees an empty part and skips it, so empty text yields no
    // records.
    while (start <= text.size()) {
        size_t end = text.find('\\', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        const size_t gt = part.find('>');
        if (gt == std::string::npos) {
            if (malformed)
                malformed->push_back(part);
            continue;
        }
        // For "A>1>junk", gt is 1 and next is 3, so the value has length 1: "1". Without a second
        // ">" the value runs to the end.
        const size_t next = part.find('>', gt + 1);
        records.push_back(
            {part.substr(0, gt), part.substr(gt + 1, next == std::string::npos ? next : next - gt - 1)});
    }
    return records;
}

}  // namespace neon
