#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Valid input for the readers, built without the code under test.
namespace test {

// A file named in fixtures/fixtures.rc.
std::string_view Fixture(const wchar_t* name);

// A container whose payload follows its header and ends the file.
std::string MakeContainer(std::string_view payload);

// Overwrites four bytes with a little-endian number.
std::string WithNumber(std::string bytes, size_t offset, uint32_t number);

// Sets a bundle's length and checksum to suit its entries.
std::string SealBundle(std::string form);

}  // namespace test
