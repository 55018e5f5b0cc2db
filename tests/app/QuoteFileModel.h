#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A quote file's bytes read straight from memory by the rules of the file, without buffering,
// system calls or an index: the measure the real count and draws are held against.
struct ModelCount {
    std::string separator;
    std::int32_t quoteCount = 1;
};

ModelCount CountInModel(std::string_view bytes);
// Quotation n as the label shows it, divided by separator; a file that gives out early yields the
// text gathered so far.
std::string QuoteInModel(std::string_view bytes, const std::string& separator, std::int32_t n);
