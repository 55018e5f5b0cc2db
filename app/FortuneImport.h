#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// A quotes.txt made from the texts of fortune databases, whose entries are separated by lines
// holding "%" alone: the separator line "%%" first, then each entry's lines, every one ended by CR
// LF, and a "%%" line after each entry. A LF ends a line and a CR right before it belongs to the
// line end. Every "&" is doubled, so that the label shows it rather than taking it for an
// access-key mark; every other byte is kept as it is. Entries that are empty or hold only blanks
// are left out.
std::string QuotesFromFortunes(const std::vector<std::string>& databases);

// Reads every file whole, then writes the quotes.txt made of them to out. A file that cannot be read
// is one line on err and exit code 1 before anything is written; so is a failed write.
int ImportFortunes(const std::vector<std::string>& files, std::string_view program, std::FILE* out, std::FILE* err);
