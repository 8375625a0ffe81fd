// The readers under fuzzing, shared by the libFuzzer targets and the mutation test of the normal test run.
// Each entry feeds one input to a reader and checks what must hold for any input: no crash, no exception, and
// whatever was read writes back to a form that reads the same. It returns what went wrong, or "" when all held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes.h"

std::string FuzzRecordReader(const std::uint8_t* data, std::size_t size);
std::string FuzzJsonMapping(const std::uint8_t* data, std::size_t size);
std::string FuzzXmlReader(const std::uint8_t* data, std::size_t size);
std::string FuzzWavReader(const std::uint8_t* data, std::size_t size);
// The first byte picks a networked-car call (its index in NetCarMessagesFuzzCalls), the rest is its payload.
std::string FuzzNetMessage(const std::uint8_t* data, std::size_t size);

// Records of the fuzzed type: the record corpus is these, written out. The last is past the record size limit
// (fuzz with -max_len above 1 MiB to keep it).
std::vector<Bytes> SampleRecords();
