#include "platform/TrocaDoExecutavel.h"

#include "platform/Processo.h"
#include "platform/ScriptDeAtualizacao.h"

#include <fstream>
#include <optional>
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

bool Confirmou(TProcessoIniciado& nova, const fs::path& confirmacao,
               std::chrono::milliseconds prazo) {
    const auto limite = std::chrono::steady_clock::now() + prazo;
    while (std::chrono::steady_clock::now() < limite) {
        if (fs::exists(confirmacao)) {
            return true;
        }
        // A build that ended without confirming will never confirm.
        if (nova.Terminou(kPasso)) {
            return fs::exists(confirmacao);
        }
    }
    return fs::exists(confirmacao);
}

TResultadoDaTroca Desfazer(const fs::path& exe, const fs::path& anterior) {
    Tentar([&](std::error_code& erro) { fs::remove(exe, erro); });
    Renomear(anterior, exe);
    try {
        TProcessoIniciado restaurado(exe, {kArgumentoDeAtualizacaoDesfeita});
    } catch (const std::exception&) {
        // The old build is in place; the technician starts it by hand.
    }
    return TResultadoDaTroca::Desfeita;
}

}  // namespace

fs::path CaminhoDaVersaoAnterior(const fs::path& exe) {
    return fs::path(exe).replace_extension(".old");
}

fs::path CaminhoDaConfirmacao(const fs::path& exe) {
    return fs::path(exe).replace_extension(".confirmado");
}

TResultadoDaTroca TrocarExecutavel(const fs::path& exe, long idDoPrograma,
                                   const TPrazosDaTroca& prazos) {
    const fs::path nova = CaminhoTemporarioDoExecutavel(exe);
    const fs::path anterior = CaminhoDaVersaoAnterior(exe);
    const fs::path confirmacao = CaminhoDaConfirmacao(exe);
    std::error_code erro;
    if (!EsperarFimDoProcesso(idDoPrograma, prazos.FimDoPrograma) || !fs::exists(nova, erro)) {
        return TResultadoDaTroca::NaoFeita;
    }
    fs::remove(confirmacao, erro);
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
    std::ofstream(CaminhoDaConfirmacao(exe), std::ios::binary) << "ok\n";
}
