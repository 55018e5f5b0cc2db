#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The most bytes one fortune entry may take in its file, line ends included. No quotation shows
// more than 255 bytes, so a longer entry is not a fortune; the bound keeps the import's memory to
// one such entry whatever the files hold. An entry of blanks alone is left out at any length.
constexpr std::size_t MostFortuneEntryBytes = 1024 * 1024;

// Writes to out a quotes.txt made from the texts of fortune databases, whose entries are separated
// by lines holding "%" alone: the separator line "%%" first, then each entry's lines, every one
// ended by CR LF, and a "%%" line after each entry. A LF ends a line and a CR right before it
// belongs to the line end. Every "&" is doubled, so that the label shows it rather than taking it
// for an access-key mark; every other byte is kept as it is. Entries that are empty or hold only
// blanks are left out; entries do not run on from one file into the next.
//
// Every file is opened and checked first: one that cannot be opened or is a folder is one line on
// err and exit code 1 before anything is written. Then the files are converted in their order,
// entry by entry, each quotation written as soon as its entry ends. A file that fails midway (a
// read error, or an entry longer than MostFortuneEntryBytes) is one line on err and exit code 1,
// and out holds the whole quotations of the entries before it; so is a failed write, after which
// out may end inside a quotation.
int ImportFortunes(const std::vector<std::string>& files, std::string_view program, std::FILE* out, std::FILE* err);
