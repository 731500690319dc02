#include "platform/TrocaDoExecutavel.h"

#include "platform/LerArquivoComum.h"
#include "platform/Processo.h"
#include "platform/ScriptDeAtualizacao.h"
#include "platform/TArquivoProprio.h"

#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr auto kPasso = std::chrono::milliseconds(100);

// An image just ended may stay locked for a moment on Windows.
bool Tentar(const auto& passo) {
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        std::error_code erro;
        passo(erro);
        if (!erro) {
            return true;
        }
        std::this_thread::sleep_for(kPasso);
    }
    return false;
}

bool Renomear(const fs::path& de, const fs::path& para) {
    return Tentar([&](std::error_code& erro) { fs::rename(de, para, erro); });
}

bool Ausente(const fs::path& caminho) {
    std::error_code erro;
    return fs::symlink_status(caminho, erro).type() == fs::file_type::not_found;
}

std::string TextoDaConfirmacao(long idDoProcesso) {
    return std::to_string(idDoProcesso) + "\n";
}

bool Confirmou(TProcessoIniciado& nova, const fs::path& confirmacao,
               std::chrono::milliseconds prazo) {
    const std::string esperado = TextoDaConfirmacao(nova.Id());
    const auto confirmada = [&] {
        return LerArquivoComum(confirmacao, esperado.size()) == esperado;
    };
    const auto limite = std::chrono::steady_clock::now() + prazo;
    while (std::chrono::steady_clock::now() < limite) {
        if (confirmada()) {
            return true;
        }
        // A build that ended without confirming will never confirm.
        if (nova.Terminou(kPasso)) {
            return confirmada();
        }
    }
    return confirmada();
}

// The old build, in place, tells the technician what happened.
void IniciarAnterior(const fs::path& exe, const char* argumento) {
    try {
        TProcessoIniciado iniciado(exe, {argumento});
    } catch (const std::exception&) {
        // The old build is in place; the technician starts it by hand.
    }
}

TResultadoDaTroca Desfazer(const fs::path& exe, const fs::path& anterior) {
    Tentar([&](std::error_code& erro) { fs::remove(exe, erro); });
    Renomear(anterior, exe);
    IniciarAnterior(exe, kArgumentoDeAtualizacaoDesfeita);
    return TResultadoDaTroca::Desfeita;
}

TResultadoDaTroca Recusar(const fs::path& exe, const fs::path& nova, const char* argumento) {
    std::error_code erro;
    fs::remove(nova, erro);
    IniciarAnterior(exe, argumento);
    return TResultadoDaTroca::Recusada;
}

}  // namespace

fs::path CaminhoDaVersaoAnterior(const fs::path& exe) {
    return fs::path(exe).replace_extension(".old");
}

fs::path CaminhoDaConfirmacao(const fs::path& exe) {
    return fs::path(exe).replace_extension(".confirmado");
}

fs::path CaminhoDaAssinaturaDaBuildNova(const fs::path& nova) {
    return fs::path(nova) += ".minisig";
}

TResultadoDaTroca TrocarExecutavel(const fs::path& exe, long idDoPrograma,
                                   const TPrazosDaTroca& prazos,
                                   const TConferenciaDaBuildNova& conferir) {
    const fs::path nova = CaminhoTemporarioDoExecutavel(exe);
    const fs::path anterior = CaminhoDaVersaoAnterior(exe);
    const fs::path confirmacao = CaminhoDaConfirmacao(exe);
    std::error_code erro;
    if (!EsperarFimDoProcesso(idDoPrograma, prazos.FimDoPrograma) || !fs::exists(nova, erro)) {
        return TResultadoDaTroca::NaoFeita;
    }
    // Checked again here: anyone who can write beside the program can put a .new there.
    const bool conferida = !conferir || conferir(nova);
    fs::remove(CaminhoDaAssinaturaDaBuildNova(nova), erro);
    if (!conferida) {
        return Recusar(exe, nova, kArgumentoDeBuildNaoConferida);
    }
    // A confirmation left in place would pass for the new build's, however that one ends.
    fs::remove(confirmacao, erro);
    if (!Ausente(confirmacao)) {
        return Recusar(exe, nova, kArgumentoDeConfirmacaoPresa);
    }
    // Aside, not deleted: until the new build has shown its window, this is the program.
    if (!Renomear(exe, anterior)) {
        return TResultadoDaTroca::NaoFeita;
    }
    if (!Renomear(nova, exe)) {
        Renomear(anterior, exe);
        return TResultadoDaTroca::NaoFeita;
    }
    fs::permissions(exe, fs::perms::owner_exec, fs::perm_options::add, erro);
    std::optional<TProcessoIniciado> iniciada;
    try {
        iniciada.emplace(exe, std::vector<std::string>{kArgumentoDeConfirmacao});
    } catch (const std::exception&) {
        return Desfazer(exe, anterior);
    }
    if (Confirmou(*iniciada, confirmacao, prazos.Confirmacao)) {
        fs::remove(confirmacao, erro);
        return TResultadoDaTroca::Concluida;
    }
    iniciada->Encerrar();
    fs::remove(confirmacao, erro);
    return Desfazer(exe, anterior);
}

void ConfirmarAtualizacao(const fs::path& exe) {
    try {
        const auto arquivo = TArquivoProprio::Criar(CaminhoDaConfirmacao(exe));
        arquivo->Saida() << TextoDaConfirmacao(IdDoProcessoAtual()) << std::flush;
    } catch (const std::system_error&) {
        // Not made by this run: without its own confirmation the swap is undone.
    }
}
