/*
 * Implements `install`. It chooses a release, decides whether that release's package should
 * replace the installed executable, and if so downloads and installs it through TTrabalhoDoPacote.
 * TRelatoDoPacote gathers what happened as the steps run: the tag, file, package path, backup,
 * versions, and the error or the reason for doing nothing. Both the support log and the JSON are
 * built from it after the try. The exit code is 1 only when Erro is set; a release skipped by
 * MotivoParaNaoInstalar counts as a success.
 */
#include "tools/korvane-cli/ComandoInstalar.h"

#include "assinatura/ChavesFixadas.h"
#include "catalog/RegrasDeVersao.h"
#include "catalog/TAppMode.h"
#include "install/Caminhos.h"
#include "install/LojaDaConfiguracao.h"
#include "install/TTrabalhoDoPacote.h"
#include "install/VersaoInstalada.h"
#include "platform/ConfigHttp.h"
#include "platform/Pastas.h"
#include "platform/TConfiguracao.h"
#include "platform/TRegistroDeSuporte.h"
#include "platform/Terminal.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"
#include "tools/korvane-cli/RecuperarPastaDoComando.h"
#include "tools/korvane-cli/ReleaseEscolhida.h"
#include "tools/korvane-cli/TArquivosNaSaida.h"
#include "tools/korvane-cli/TParadaPorSinal.h"
#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TSaidaDoProgresso.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace {

// What the command did, as far as it got: the JSON and the log are made from it.
struct TRelatoDoPacote {
    // Set as soon as the release is chosen, so failures after that still report it.
    std::optional<std::string> Tag;
    std::optional<std::string> Arquivo;
    std::optional<std::filesystem::path> Pacote;  // once it has arrived
    std::optional<std::filesystem::path> CopiaDeSeguranca;
    std::optional<std::string> Erro;
    std::optional<std::string> VersaoAnterior;  // of the executable before the command
    std::optional<std::string> Nada;            // why nothing was installed, when it was not
};

class TEventosDoCli : public TArquivosNaSaida<TEventosDoPacote> {
public:
    // pacote is where the job downloads the package; it is reported when a failure happens after
    // the download stage.
    TEventosDoCli(TSaidaDoProgresso& saida, TRelatoDoPacote& relato, std::filesystem::path pacote)
        : TArquivosNaSaida(saida), FRelato(relato), FPacote(std::move(pacote)) {}

    void Terminou(const TResultadoDoPacote& resultado) override {
        if (!resultado.Falha) {
            Terminar();
            // On success the paths come from the job's own result.
            FRelato.Pacote = resultado.Instalado->Pacote;
            FRelato.CopiaDeSeguranca = resultado.Instalado->CopiaDeSeguranca;
            return;
        }
        // The package has arrived when a later stage failed.
        if (resultado.Etapa != TEtapaDoPacote::Download) {
            FRelato.Pacote = FPacote;
        }
        // Prefixed by the failing stage, so the message tells which stage failed.
        FRelato.Erro =
            std::string(PrefixoDaEtapa(resultado.Etapa)) + TextoDaFalha(*resultado.Falha);
        MostrarFalha(*FRelato.Erro);
    }

private:
    TRelatoDoPacote& FRelato;
    std::filesystem::path FPacote;
};

std::optional<std::string> CaminhoEmUtf8(const std::optional<std::filesystem::path>& caminho) {
    return caminho ? std::optional(Utf8DeCaminho(*caminho)) : std::nullopt;
}

// "error" only when it failed, so a success reads as it always has.
void ImprimirJson(const TOpcoesDeTransferencia& opcoes, const TRelatoDoPacote& relato) {
    TEscritorJson json = JsonNaSaida();
    json.AbrirObjeto()
        .Texto("mode", NomeDoModo(opcoes.Modo))
        .TextoOuNulo("tag", relato.Tag)
        .TextoOuNulo("file", relato.Arquivo)
        .TextoOuNulo("package", CaminhoEmUtf8(relato.Pacote))
        .Texto("folder", Utf8DeCaminho(opcoes.Pasta))
        .TextoOuNulo("backup", CaminhoEmUtf8(relato.CopiaDeSeguranca))
        .TextoOuNulo("previousVersion", relato.VersaoAnterior)
        .TextoOuNulo("version", VersaoInstalada(opcoes.Pasta, opcoes.Modo))
        .Logico("changed", relato.Pacote && !relato.Erro);
    if (relato.Erro) {
        json.Texto("error", *relato.Erro);
    }
    json.Fechar().Terminar();
}

void Registrar(const TConfiguracao& config, const TOpcoesDeTransferencia& opcoes,
               const TRelatoDoPacote& relato) {
    // The fields are positional; the result is the error, else the reason nothing was installed,
    // else "ok".
    TRegistroDeSuporte(config.PastaDoRegistro)
        .Registrar(
            {"instalar", "cli", std::string(NomeDoModo(opcoes.Modo)), relato.Tag.value_or(""),
             relato.Arquivo.value_or(""), CaminhoNoRegistro(opcoes.Pasta),
             relato.CopiaDeSeguranca ? CaminhoNoRegistro(*relato.CopiaDeSeguranca) : "",
             relato.Erro.value_or(relato.Nada.value_or("ok")), relato.VersaoAnterior.value_or(""),
             VersaoInstalada(opcoes.Pasta, opcoes.Modo).value_or("")});
}

// Why the release is not to go in over the installed executable; none when it is. A
// scheduled run without --tag never goes back on its own; with --tag, going back is an error
// unless asked for. Versions that cannot be compared install as ever.
std::optional<std::string> MotivoParaNaoInstalar(const TOpcoesDeTransferencia& opcoes,
                                                 const std::string& tag,
                                                 const std::optional<std::string>& instalada) {
    // Example: when the tag matches the installed version (difference 0) and Reinstalar is off, a
    // text naming the executable is returned. When the tag is older (negative) and
    // PermitirAnterior is off, a --tag run throws and a run without --tag returns a reason. A
    // positive difference returns none.
    const auto diferenca = CompararComAInstalada(tag, instalada);
    if (!diferenca || *diferenca > 0 ||
        (*diferenca == 0 ? opcoes.Reinstalar : opcoes.PermitirAnterior)) {
        return std::nullopt;
    }
    if (*diferenca == 0) {
        // The executable's file name without its extension names the program in the message.
        const std::string nome =
            std::filesystem::path(std::string(DefinicaoDoModo(opcoes.Modo).Executavel->Nome))
                .stem()
                .string();
        return TextoDaVersaoJaInstalada(nome, *instalada);
    }
    const std::string escolhida = ExtrairVersaoDaTag(tag);
    // The exception reaches ComandoInstalar's catch and becomes the error, so an explicit older
    // --tag exits with 1.
    if (opcoes.Tag) {
        throw std::runtime_error(TextoDaAnteriorRecusada(*instalada, escolhida));
    }
    return TextoDaAnteriorDeixada(*instalada, escolhida);
}

void Instalar(const TConfiguracao& config, const TOpcoesDeTransferencia& opcoes,
              const TAssetInfo& pacote, TSaidaDoProgresso& saida, TRelatoDoPacote& relato) {
    // The job fixes the download path, which is handed to the events before running so that a
    // later failure can report it.
    const TTrabalhoDoPacote trabalho(TPedidoDoPacote{
        pacote, PastaTemporaria(config), opcoes.Pasta, opcoes.Modo,
        ConfigHttpDaApi(config, opcoes.ApiUrl), config.SegundoDaRetomada,
        LerChavesPublicas(ChavesFixadas()), LojaDaConfiguracao(config, TextoDaFalha)});
    TEventosDoCli eventos(saida, relato, trabalho.CaminhoDoPacote());
    const TCancelamento cancelamento;
    const TParadaPorSinal parada(cancelamento);
    // When Executar returns false and no failure event set an error, kInterrompido is recorded, so
    // the command still exits with 1.
    if (!trabalho.Executar(eventos, cancelamento) && !relato.Erro) {
        relato.Erro = kInterrompido;
    }
}

}  // namespace

int ComandoInstalar(const std::vector<std::string>& argumentos) {
    const TConfiguracao config = LerConfiguracao();
    const auto opcoes = LerOpcoesDeTransferencia(argumentos, kOpcoesDoInstalar, config);
    // Runs on the target folder from the options before any release is chosen.
    RecuperarPastaDoComando(config, opcoes.Pasta);
    TSaidaDoProgresso saida(AvisosNumTerminal());
    TRelatoDoPacote relato;
    try {
        const TReleaseEscolhida escolhida = EscolherRelease(opcoes, config);
        const TReleaseInfo& release = *escolhida.Release;
        relato.Tag = release.Tag;
        // A release with no assets is an error; otherwise only its first asset is used as the
        // package.
        if (release.Assets.empty()) {
            throw std::runtime_error(kVersaoSemArquivos);
        }
        relato.Arquivo = release.Assets.front()->Nome;
        // Read before installing, so the log and the JSON keep the version that was replaced.
        relato.VersaoAnterior = VersaoInstalada(opcoes.Pasta, opcoes.Modo);
        relato.Nada = MotivoParaNaoInstalar(opcoes, release.Tag, relato.VersaoAnterior);
        // A reason in Nada skips the install; it is printed in place of kPacoteBaixado and logged
        // as the result.
        if (!relato.Nada) {
            Instalar(config, opcoes, *release.Assets.front(), saida, relato);
        }
    } catch (const std::exception& erro) {
        saida.TerminarLinha();
        AvisarLinha(TextoDaFalha(erro));
        relato.Erro = TextoDaFalha(erro);
    }
    // Logged whether the command succeeded, skipped or failed.
    Registrar(config, opcoes, relato);
    if (opcoes.Json) {
        ImprimirJson(opcoes, relato);
    } else if (!relato.Erro) {
        EscreverLinha(relato.Nada.value_or(kPacoteBaixado));
    }
    return relato.Erro ? 1 : 0;
}
