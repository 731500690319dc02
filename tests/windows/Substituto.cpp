// The new builds of the swap tests, one program per way a build can behave once started with
// the confirmation argument (SUBSTITUTO_CONFIRMA, _QUEBRA, _TRAVA): each first writes, next to
// itself, the path it was started from and, on a second line, its first argument.
#include "platform/Executavel.h"
#include "platform/TrocaDoExecutavel.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>

int main(int argc, char* argv[]) {
    const std::filesystem::path exe = CaminhoDoExecutavel();
    const std::u8string caminho = exe.u8string();
    std::ofstream(exe.parent_path() / "iniciado", std::ios::binary)
            .write(reinterpret_cast<const char*>(caminho.data()),
                   static_cast<std::streamsize>(caminho.size()))
        << "\n"
        << (argc > 1 ? argv[1] : "");
#if defined(SUBSTITUTO_QUEBRA)
    std::abort();
#elif defined(SUBSTITUTO_TRAVA)
    Sleep(INFINITE);
#else
    ConfirmarAtualizacao(exe);
#endif
    return 0;
}
