// Fuzzes the only place where outside bytes enter the game: a save file's content as the store
// reads it (flag byte, AES, gzip, MS-NRBF). Any input must end in a value or a clean error; a
// crash, hang, sanitizer report or unbounded allocation is a bug. An accepted value must also
// write back and read again to the same bytes.

#include "game/persistence/DataSerializer.h"
#include "game/persistence/Nrbf.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataSerializer::DataSerializerConfig config;
    config.CryptKey = "fuzz"; // so that files with the Crypt bit reach the decryption
    DataValue value;
    try {
        value = DataSerializer::BytesToData(std::span(data, size), config);
    } catch (const std::runtime_error&) {
        return 0; // rejected cleanly (NrbfError is a runtime_error)
    }
    if (std::holds_alternative<std::monostate>(value)) {
        return 0;
    }
    const auto written = Nrbf::Write(value);
    if (Nrbf::Write(Nrbf::Read(written)) != written) {
        std::abort();
    }
    return 0;
}
