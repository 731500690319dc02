/*
 * Splits an archive entry's path into its folder steps and refuses any path that could lead
 * outside the folder it is extracted into. Each kept step is checked as a file name. A name
 * failure is rethrown as EntradaDeNomeInvalido naming the whole path, with the name failure
 * inside.
 */
#include "install/PartesDaEntrada.h"

#include "install/NomeDeArquivo.h"
#include "net/TErroDoNucleo.h"

namespace {

[[noreturn]] void Recusar(std::string_view caminho) {
    throw TErroDoNucleo(TCodigoDaFalha::EntradaForaDaPasta, {std::string(caminho)});
}

bool EhSeparador(char c) {
    return c == '/' || c == '\\';
}

void ValidarParte(std::string_view caminho, std::string_view parte, bool regrasDoWindows) {
    try {
        ValidarNomeDeArquivo(parte, regrasDoWindows);
    } catch (const TErroDoNucleo& erro) {
        throw TErroDoNucleo(TCodigoDaFalha::EntradaDeNomeInvalido, {std::string(caminho)},
                            erro.Falha());
    }
}

}  // namespace

std::vector<std::string> PartesDaEntrada(std::string_view caminho, bool regrasDoWindows) {
    if (caminho.empty() || EhSeparador(caminho.front()) ||
        caminho.find(':') != std::string_view::npos) {
        Recusar(caminho);
    }
    std::vector<std::string> partes;
    std::size_t inicio = 0;
    // Looping while inicio <= size means a trailing separator yields one last empty step, which is
    // dropped: "a//./b/" gives {"a","b"}.
    while (inicio <= caminho.size()) {
        std::size_t fim = inicio;
        while (fim < caminho.size() && !EhSeparador(caminho[fim])) {
            ++fim;
        }
        const std::string_view parte = caminho.substr(inicio, fim - inicio);
        // ".." is refused anywhere in the path, even where earlier steps would keep it inside the
        // folder.
        if (parte == "..") {
            Recusar(caminho);
        }
        if (!parte.empty() && parte != ".") {
            // Only non-empty steps other than "." reach the name check, so "a//b" does not fail as
            // an empty name.
            ValidarParte(caminho, parte, regrasDoWindows);
            partes.emplace_back(parte);
        }
        inicio = fim + 1;
    }
    return partes;
}

std::vector<std::string> PartesDaEntrada(std::string_view caminho) {
#ifdef _WIN32
    return PartesDaEntrada(caminho, true);
#else
    return PartesDaEntrada(caminho, false);
#endif
}
