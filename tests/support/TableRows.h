#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

// The rows of a test table name themselves in a field `name`. A test file writes
// `using tablerows::PrintTo;` in its own namespace, where GoogleTest looks for a printer, so that a
// failing row is printed by its name; RowName() names each generated case after its row.
namespace tablerows {

template <typename Row>
concept NamedRow = requires(const Row& row)
{
    {
        std::string(row.name)
        } -> std::same_as<std::string>;
};

template <NamedRow Row>
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

} // namespace tablerows

// The name generator of INSTANTIATE_TEST_SUITE_P for a table of named rows.
struct RowName {
    template <tablerows::NamedRow Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return std::string(info.param.name);
    }
};
