// The "new build" of the swap test: writes, next to itself, the path it was started from.
#include "platform/Executavel.h"

#include <fstream>

int main() {
    const std::filesystem::path exe = CaminhoDoExecutavel();
    const std::u8string caminho = exe.u8string();
    std::ofstream(exe.parent_path() / "iniciado", std::ios::binary)
        .write(reinterpret_cast<const char*>(caminho.data()),
               static_cast<std::streamsize>(caminho.size()));
    return 0;
}
