#include "install/InstalarPacote.h"

#include "catalog/RegrasDeVersao.h"
#include "install/Caminhos.h"
#include "install/CopiaDeSeguranca.h"
#include "install/TArquivoTemporario.h"
#include "install/TPacoteExtraido.h"
#include "net/TextosDeFalha.h"

#include <optional>
#include <string>
#include <system_error>

namespace {

// The package's extension in lower case, once it is known to be one we can install.
std::string ExaminarPacote(const std::filesystem::path& pacote) {
    std::error_code erro;
    if (!std::filesystem::exists(pacote, erro)) {
        throw std::runtime_error("Arquivo baixado não encontrado.");
    }
    const std::string extensao = MinusculasAscii(Utf8DeCaminho(pacote.extension()));
    if (extensao != ".zip" && extensao != ".exe") {
        throw std::runtime_error("Formato de pacote não suportado: " + extensao);
    }
    return extensao;
}

void CopiarExecutavel(const std::filesystem::path& pacote, const std::filesystem::path& destino) {
    if (destino.empty()) {
        // No executable to replace in this mode: fail as copying to nowhere would.
        throw std::runtime_error(
            TextoDaFalhaDoSistema(std::make_error_code(std::errc::no_such_file_or_directory)));
    }
    CopiarPorTemporario(pacote, destino);
}

}  // namespace

void CriarPastaDeInstalacao(const std::filesystem::path& pasta) {
    std::error_code erro;
    std::filesystem::create_directories(pasta, erro);
    if (erro || !std::filesystem::is_directory(pasta, erro)) {
        throw TPastaNaoCriada("Não foi possível criar a pasta: " + Utf8DeCaminho(pasta));
    }
}

void InstalarPacote(const std::filesystem::path& pasta, const std::filesystem::path& pacote,
                    TAppMode modo, std::chrono::system_clock::time_point quando) {
    CriarPastaDeInstalacao(pasta);
    const std::string extensao = ExaminarPacote(pacote);
    const auto executavel = ExecutavelDoModo(modo);
    std::optional<TPacoteExtraido> extraido;
    if (extensao == ".zip") {
        extraido.emplace(pacote, pasta);
        if (executavel && !extraido->TemArquivo(executavel->Nome)) {
            throw std::runtime_error("Pacote inválido: não contém " + executavel->Nome + ".");
        }
    }
    const std::filesystem::path principal =
        executavel ? pasta / executavel->Nome : std::filesystem::path();
    std::optional<TCopiaDeSeguranca> copia;
    if (executavel) {
        copia.emplace(principal, pasta / NomeDaCopiaDeSeguranca(*executavel, quando));
    }
    try {
        if (extraido) {
            extraido->MoverParaOLugar();
        } else {
            CopiarExecutavel(pacote, principal);
        }
    } catch (const std::exception& falha) {
        if (copia) {
            copia->Devolver(falha.what());
        }
        throw;
    }
    if (copia) {
        copia->Manter();
    }
}
