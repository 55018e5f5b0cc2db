#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The most bytes one fortune entry may take in its file, line ends included. No quotation shows
// more than 255 bytes, so a longer entry is not a fortune; the bound keeps the import's memory to
// one such entry whatever the files hold. An entry of blanks alone is left out at any length.
constexpr std::size_t MostFortuneEntryBytes = 1024 * 1024;

struct FortuneImportOptions {
    // Whether a quotation as the viewer gathers it (each line followed by a CR, at most 255
    // bytes) shows whole in the window's panel.
    std::function<bool(std::string_view)> showsWhole;
    // Whether the entries that would not show whole are written all the same, to be shown cut.
    bool keepLong = false;
};

// Writes to out a quotes.txt made from the texts of fortune databases, whose entries are separated
// by lines holding "%" alone: the separator line "%%" first, then each entry's lines, every one
// ended by CR LF, and a "%%" line after each entry. A LF ends a line and a CR right before it
// belongs to the line end. Every "&" is doubled, so that the label shows it rather than taking it
// for an access-key mark; every other byte is kept as it is. Entries that are empty or hold only
// blanks are left out; entries do not run on from one file into the next.
//
// An entry is left out, too, when the viewer would not show it whole: when it is longer than the
// 255 bytes of a quotation as the viewer gathers it, or does not fit the panel (showsWhole), unless
// keepLong is set; and always when it holds a line the viewer would take for a separator ("%%",
// after blanks too) or a Ctrl-Z, which would end the viewer's reading of the whole file. One line
// on err then says how many were left out of how many, and why; the exit code stays 0.
//
// Every file is opened and checked first, one at a time: one that cannot be opened or is a folder,
// or that is the output itself, is one line on err and exit code 1. Then the files are converted
// in their order, one open at a time, entry by entry, into a temporary file that out gets once all
// are done: a file that is a fortune index (the .dat that strfile writes) or not text (it holds a
// zero byte), that holds no entry, or that fails midway (a read error, or an entry longer than
// MostFortuneEntryBytes), is one line on err and exit code 1, and so is an import that leaves every
// entry out; out then gets nothing. A failed write is one line on err and exit code 1, after which
// out may end inside a quotation. files names at least one file, as the command line has it.
int ImportFortunes(const std::vector<std::string>& files, const FortuneImportOptions& options, std::string_view program,
    std::FILE* out, std::FILE* err);
