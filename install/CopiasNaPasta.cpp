#include "install/CopiasNaPasta.h"

#include "install/Caminhos.h"
#include "install/DiarioDaInstalacao.h"
#include "install/TArquivoTemporario.h"
#include "install/TPastaDePreparo.h"
#include "install/TravaDaInstalacao.h"
#include "net/TErroDoNucleo.h"
#include "platform/TArquivoProprio.h"
#include "platform/TTravaExclusiva.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

namespace {

[[noreturn]] void SemACopia(const std::optional<std::string>& nome,
                            const TExecutavelPrincipal& executavel,
                            const std::filesystem::path& pasta) {
    if (nome) {
        throw TErroDoNucleo(TCodigoDaFalha::CopiaNaoEncontrada, {*nome});
    }
    throw TErroDoNucleo(TCodigoDaFalha::NenhumaCopia, {executavel.Nome, Utf8DeCaminho(pasta)});
}

}  // namespace

std::optional<std::string> DataDaCopia(std::string_view nome,
                                       const TExecutavelPrincipal& executavel) {
    // Prefixo, yyyymmdd_hhnnss, ".exe"
    constexpr std::size_t kCarimbo = 15;
    if (!nome.starts_with(executavel.Prefixo) || !nome.ends_with(".exe") ||
        nome.size() != executavel.Prefixo.size() + kCarimbo + 4) {
        return std::nullopt;
    }
    const std::string_view carimbo = nome.substr(executavel.Prefixo.size(), kCarimbo);
    for (std::size_t i = 0; i < carimbo.size(); ++i) {
        const bool digito = carimbo[i] >= '0' && carimbo[i] <= '9';
        if (i == 8 ? carimbo[i] != '_' : !digito) {
            return std::nullopt;
        }
    }
    const auto parte = [&](std::size_t inicio, std::size_t tamanho) {
        return std::string(carimbo.substr(inicio, tamanho));
    };
    const auto numero = [&](std::size_t inicio, std::size_t tamanho) {
        return std::stoi(parte(inicio, tamanho));
    };
    // A stamp no clock can show is no backup of ours.
    const std::chrono::year_month_day dia{std::chrono::year(numero(0, 4)),
                                          std::chrono::month(static_cast<unsigned>(numero(4, 2))),
                                          std::chrono::day(static_cast<unsigned>(numero(6, 2)))};
    if (!dia.ok() || numero(9, 2) > 23 || numero(11, 2) > 59 || numero(13, 2) > 59) {
        return std::nullopt;
    }
    return parte(0, 4) + "-" + parte(4, 2) + "-" + parte(6, 2) + " " + parte(9, 2) + ":" +
           parte(11, 2) + ":" + parte(13, 2);
}

std::vector<TCopiaEncontrada> ListarCopiasDeSeguranca(const std::filesystem::path& pasta,
                                                      const TExecutavelPrincipal& executavel) {
    std::vector<TCopiaEncontrada> copias;
    std::error_code erro;
    for (std::filesystem::directory_iterator it(pasta, erro), fim; !erro && it != fim;
         it.increment(erro)) {
        const std::string nome = Utf8DeCaminho(it->path().filename());
        const auto data = DataDaCopia(nome, executavel);
        std::error_code erroDoArquivo;
        // Not through a link, nor a second name of a file: either would restore a file the
        // technician keeps elsewhere (a key) as the executable.
        if (data && std::filesystem::is_regular_file(it->symlink_status(erroDoArquivo)) &&
            it->hard_link_count(erroDoArquivo) == 1) {
            copias.push_back({nome, *data, it->file_size(erroDoArquivo)});
        }
    }
    // The stamp sorts as the time does.
    std::sort(copias.begin(), copias.end(),
              [](const auto& a, const auto& b) { return a.Nome < b.Nome; });
    return copias;
}

TCopiaRestaurada RestaurarCopiaDeSeguranca(const std::filesystem::path& pasta, TAppMode modo,
                                           const std::optional<std::string>& nome,
                                           std::chrono::system_clock::time_point quando) {
    const auto executavel = ExecutavelDoModo(modo);
    if (!executavel) {
        throw TErroDoNucleo(TCodigoDaFalha::ModoSemExecutavel);
    }
    std::error_code erro;
    if (!std::filesystem::is_directory(pasta, erro)) {
        SemACopia(nome, *executavel, pasta);
    }
    // As an installation: nobody else works in the folder meanwhile, what a killed one left is
    // put right first, and a kill from the first rename on is undone by the next one.
    const auto trava = TravarPasta(pasta);
    RecuperarInstalacoesInterrompidas(pasta);
    const auto copias = ListarCopiasDeSeguranca(pasta, *executavel);
    const auto escolhida =
        nome ? std::find_if(copias.begin(), copias.end(),
                            [&](const TCopiaEncontrada& copia) { return copia.Nome == *nome; })
             : (copias.empty() ? copias.end() : copias.end() - 1);
    if (escolhida == copias.end()) {
        SemACopia(nome, *executavel, pasta);
    }
    // Opened once, by the same rules as the listing, before anything moves; the copy reads
    // this handle, so a link swapped in under the name since is never followed.
    std::unique_ptr<TArquivoProprio> origem;
    try {
        origem = TArquivoProprio::AbrirParaLer(pasta / CaminhoDeUtf8(escolhida->Nome), true);
    } catch (const std::system_error& falha) {
        throw TErroDoNucleo(TCodigoDaFalha::CopiaNaoEncontrada, {escolhida->Nome},
                            FalhaDoSistema(falha.code()));
    }
    const std::filesystem::path principal = pasta / executavel->Nome;
    // A restore right after another, or after an installation, finds the name of this second
    // taken; the next second's name is free, in the same format.
    std::string nomeDaNovaCopia = NomeDaCopiaDeSeguranca(*executavel, quando);
    while (std::filesystem::exists(principal, erro) &&
           std::filesystem::exists(pasta / nomeDaNovaCopia, erro)) {
        quando = std::chrono::floor<std::chrono::seconds>(quando) + std::chrono::seconds(1);
        std::this_thread::sleep_until(quando);
        nomeDaNovaCopia = NomeDaCopiaDeSeguranca(*executavel, quando);
    }
    const std::filesystem::path novaCopia = pasta / nomeDaNovaCopia;
    TDiarioDaInstalacao diario;
    const bool haviaPrincipal = TCopiaDeSeguranca::Prevista(principal, novaCopia);
    if (haviaPrincipal) {
        diario.Copia.emplace(executavel->Nome, nomeDaNovaCopia);
    }
    diario.Temporario = Utf8DeCaminho(CaminhoTemporarioDe(principal).filename());
    const TPastaDePreparo preparo(pasta);
    EscreverDiario(preparo.Caminho(), diario);
    TCopiaDeSeguranca copia(principal, novaCopia);
    try {
        CopiarPorTemporario(*origem, principal);
        ConcluirDiario(preparo.Caminho());
    } catch (const std::exception& falha) {
        copia.Devolver(FalhaDe(falha));
        throw;
    }
    copia.Manter();
    return {escolhida->Nome,
            haviaPrincipal ? std::optional<std::filesystem::path>(novaCopia) : std::nullopt};
}
