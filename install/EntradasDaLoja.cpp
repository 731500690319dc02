/*
 * Lists the cache's entry files with their size and last-write time, adding the size of a regular
 * signature file beside an entry, then sorts them oldest first.
 */
#include "install/EntradasDaLoja.h"

#include "net/TErroDoNucleo.h"

#include <algorithm>
#include <system_error>

namespace {

bool EhHexDeEntrada(const std::string& nome) {
    // Exactly 64 characters, digits and lower-case a to f only; the same digits in upper case are
    // not an entry.
    return nome.size() == 64 && std::all_of(nome.begin(), nome.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// symlink_status does not follow links, so a link to a regular file is not regular; an error also
// gives false.
bool EhArquivoComum(const std::filesystem::path& caminho) {
    std::error_code erro;
    return std::filesystem::symlink_status(caminho, erro).type() ==
           std::filesystem::file_type::regular;
}

}  // namespace

std::vector<TEntradaDaLoja> ListarEntradasDaLoja(const TCacheDaLoja& cache) {
    std::vector<TEntradaDaLoja> entradas;
    std::error_code erro;
    std::filesystem::directory_iterator pasta(cache.PastaDasEntradas(), erro);
    // A missing folder means an empty cache, not a failure; any other error stops the loop and is
    // thrown after it.
    if (erro == std::errc::no_such_file_or_directory) {
        return entradas;
    }
    for (; !erro && pasta != std::filesystem::directory_iterator(); pasta.increment(erro)) {
        const std::string nome = pasta->path().filename().string();
        if (!EhHexDeEntrada(nome) || !EhArquivoComum(pasta->path())) {
            continue;
        }
        TEntradaDaLoja entrada{.Hex = nome};
        std::error_code falha;
        entrada.Tamanho = std::filesystem::file_size(pasta->path(), falha);
        entrada.UltimoUso = std::filesystem::last_write_time(pasta->path(), falha);
        // One check covers both reads; an entry removed between listing and reading is skipped.
        if (falha) {
            continue;  // gone meanwhile
        }
        const auto assinatura = cache.CaminhoDaAssinatura(nome);
        if (EhArquivoComum(assinatura)) {
            entrada.Assinada = true;
            entrada.Tamanho += std::filesystem::file_size(assinatura, falha);
        }
        entradas.push_back(std::move(entrada));
    }
    if (erro) {
        throw TErroDoNucleo(FalhaDoSistema(erro));
    }
    // Ties on time are broken by name, so the order is the same on every call.
    std::sort(entradas.begin(), entradas.end(), [](const auto& a, const auto& b) {
        return a.UltimoUso != b.UltimoUso ? a.UltimoUso < b.UltimoUso : a.Hex < b.Hex;
    });
    return entradas;
}

std::uint64_t EspacoDasEntradas(const std::vector<TEntradaDaLoja>& entradas) {
    std::uint64_t total = 0;
    for (const auto& entrada : entradas) {
        total += entrada.Tamanho;
    }
    return total;
}
