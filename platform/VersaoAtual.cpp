#include "platform/VersaoAtual.h"

#include "platform/VersaoDoPe.h"

#include <fstream>
#include <system_error>

// Our own reader on every system, Windows too: the same answer, with the same bounds, for the
// window, the CLI and the tests, where GetFileVersionInfoW would map the whole file.
std::optional<std::string> VersaoDoArquivo(const std::filesystem::path& arquivo) {
    std::error_code erro;
    if (!std::filesystem::is_regular_file(arquivo, erro)) {
        return std::nullopt;
    }
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) {
        return std::nullopt;
    }
    return VersaoDoPe([&entrada](std::uint64_t posicao, std::span<unsigned char> destino) {
        entrada.clear();
        entrada.seekg(static_cast<std::streamoff>(posicao));
        entrada.read(reinterpret_cast<char*>(destino.data()),
                     static_cast<std::streamsize>(destino.size()));
        return entrada.gcount() == static_cast<std::streamsize>(destino.size());
    });
}
