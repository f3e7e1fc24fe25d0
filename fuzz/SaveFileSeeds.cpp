// Writes the fuzz seed corpus into the directory given as the only argument.

#include "tests/game/persistence/NrbfBuilder.h"

#include "game/persistence/DataSerializer.h"

#include <filesystem>
#include <fstream>
#include <iostream>

using PersistenceTesting::Bytes;
using PersistenceTesting::NrbfBuilder;

namespace {

void Save(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

// Encodes each sample value in four ways, then adds four hand-built forms, all numbered by one
// running counter: value-0 to value-31, then form-32 to form-35, 36 files in all. A rerun
// overwrites files of the same name. The exit code is 2 for a wrong argument count and 1 for a
// form that does not read.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_save_file_seeds DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const DataValue values[] = {std::int32_t{42},
                                std::int64_t{637450000000000000},
                                true,
                                0.25f,
                                std::string("boy_01"),
                                StringList{},
                                StringList{"boy_01", "girl_01"},
                                StringList{"a", "b", "c", "d", "e"}};
    int count = 0;
    for (const DataValue& value : values) {
        // Bit 2 turns compression on and bit 1 sets the key, so a file's number is 4 * value index
        // + flags: the empty list, index 5, with both on becomes value-23.
        for (int flags = 0; flags < 4; ++flags) {
            DataSerializer::DataSerializerConfig config;
            config.EnableCompression = (flags & 2) != 0;
            if ((flags & 1) != 0) {
                // Must equal the key in the fuzz target, which could not decrypt these seeds
                // otherwise.
                config.CryptKey = "fuzz";
            }
            std::uint8_t flag = 0;
            Bytes file = DataSerializer::DataToBytes(value, config, flag);
            // DataToBytes hands the flag back apart from the content, while BytesToData takes it
            // as the first byte.
            file.insert(file.begin(), flag);
            Save(dir / ("value-" + std::to_string(count++)), file);
        }
    }
    // Record forms our writer does not use.
    NrbfBuilder forms[4];
    forms[0].Header(1).ListStart(1).Reference(2).Int32(3).Int32(3);
    forms[0].Byte(16).Int32(2).Int32(5).String(3, "x").Reference(3).Byte(10).Byte(14).Int32(2).End();
    forms[1].Header(1).Library(2, "mscorlib").Byte(5).Int32(1).Text(NrbfBuilder::ListName()).Int32(3);
    forms[1].Text("_items").Text("_size").Text("_version").Byte(6).Byte(0).Byte(0).Byte(8).Byte(8).Int32(2);
    forms[1].Byte(7).Int32(3).Byte(0).Int32(1).Int32(1).Byte(1).String(4, "y").Int32(1).Int32(1).End();
    forms[2].Header(5).BoxedInt32(3, 1).Byte(1).Int32(5).Int32(3).Int32(2).End();
    forms[3]
        .Header(1)
        .Byte(2)
        .Int32(1)
        .Text("System.Boolean")
        .Int32(1)
        .Text("m_value")
        .Byte(8)
        .Byte(1)
        .Byte(1)
        .End();
    for (NrbfBuilder& form : forms) {
        // No flag bit is set, so the builder's bytes are read as they are, without a key.
        form.bytes.insert(form.bytes.begin(), 0);
        try {
            // Reading each form before saving it keeps out seeds that would be rejected at once.
            static_cast<void>(DataSerializer::BytesToData(form.bytes, {}));
        } catch (const std::exception& error) {
            std::cerr << "seed form " << count << " does not read: " << error.what() << "\n";
            return 1;
        }
        Save(dir / ("form-" + std::to_string(count++)), form.bytes);
    }
    std::cout << "wrote " << count << " seeds to " << dir.string() << "\n";
    return 0;
}
