#include "install/TravaDaInstalacao.h"

#include "install/Caminhos.h"
#include "net/TextosDeFalha.h"
#include "net/TextosDoNucleo.h"
#include "platform/TTravaExclusiva.h"

#include <stdexcept>
#include <system_error>

namespace {

std::unique_ptr<TTravaExclusiva> Tentar(const std::filesystem::path& arquivo) {
    try {
        return TTravaExclusiva::Tentar(arquivo);
    } catch (const std::system_error& erro) {
        throw std::runtime_error(TextoDoArquivoNaoCriado(Utf8DeCaminho(arquivo)) + ". " +
                                 TextoDaFalhaDoSistema(erro.code()));
    }
}

std::filesystem::path ArquivoDaTravaDaPasta(const std::filesystem::path& pasta) {
    return pasta / ".korvane-instalacao.lock";
}

std::unique_ptr<TTravaExclusiva> Travar(const std::filesystem::path& arquivo,
                                        const std::string& ocupado) {
    auto trava = Tentar(arquivo);
    if (!trava) {
        throw std::runtime_error(ocupado);
    }
    return trava;
}

}  // namespace

std::unique_ptr<TTravaExclusiva> TravarPasta(const std::filesystem::path& pasta) {
    return Travar(ArquivoDaTravaDaPasta(pasta), TextoDaPastaEmUso(Utf8DeCaminho(pasta)));
}

std::unique_ptr<TTravaExclusiva> TentarTravarPasta(const std::filesystem::path& pasta) {
    return Tentar(ArquivoDaTravaDaPasta(pasta));
}

std::unique_ptr<TTravaExclusiva> TravarPacote(const std::filesystem::path& pacote) {
    std::filesystem::path arquivo = pacote.parent_path() / ".korvane-";
    arquivo += pacote.filename();
    arquivo += ".lock";
    return Travar(arquivo, TextoDoPacoteEmUso(Utf8DeCaminho(pacote)));
}
