// Registry store files are edited by hand and shipped by packages: any text
// must read without harm, and what the store writes must read back whole.
#include <cstdint>
#include <string_view>

#include "platform/registry/RegistryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using registry::RegistryStore;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RegistryStore::Parsed parsed = RegistryStore::parse(text);
    for (const std::size_t line : parsed.unreadLines) {
        if (line == 0 || line > size + 1) {
            __builtin_trap();
        }
    }

    const RegistryStore::Parsed again = RegistryStore::parse(RegistryStore::serialise(parsed.keys));
    if (!again.unreadLines.empty() || again.keys.size() != parsed.keys.size()) {
        __builtin_trap();
    }
    for (const auto& [id, key] : parsed.keys) {
        const auto found = again.keys.find(id);
        if (found == again.keys.end() || found->second.values.size() != key.values.size()) {
            __builtin_trap();
        }
        for (const auto& [name, value] : key.values) {
            const auto kept = found->second.values.find(name);
            if (kept == found->second.values.end() || kept->second.data != value.data) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
