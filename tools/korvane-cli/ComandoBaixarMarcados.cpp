/*
 * Downloads the marked files of a release. It reads the options and configuration, puts the target
 * folder right, chooses the release and selects the assets matching the --match values (or all of
 * them). Those go to BaixarArquivosMarcados together with the pinned public keys, the store
 * settings and a cancellation tied to signals. TEventosDoCli gathers the written files and the
 * failure text from the engine's events, and the catch block fills the same failure text for
 * exceptions. Either way, the run is recorded in the support log and then printed as JSON or a
 * success line. The exit code is 1 whenever a failure text is set.
 */
#include "tools/korvane-cli/ComandoBaixarMarcados.h"

#include "assinatura/ChavesFixadas.h"
#include "catalog/NomeContemChave.h"
#include "catalog/TAppMode.h"
#include "install/BaixarArquivosMarcados.h"
#include "install/Caminhos.h"
#include "install/LojaDaConfiguracao.h"
#include "net/TextoAscii.h"
#include "platform/ConfigHttp.h"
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

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {

// What arrived, also before a failure, and why it failed.
class TEventosDoCli : public TArquivosNaSaida<TEventosDosArquivos> {
public:
    using TArquivosNaSaida::TArquivosNaSaida;

    void JaAtualizado(const std::string& nome) override {
        // Ends the progress line before the already-updated notice, so the two do not share a
        // line.
        Terminar();
        AvisarLinha(TextoDoArquivoAtualizado(nome));
    }
    void Terminou(const TResultadoDosArquivos& resultado) override {
        // Copied before the failure check, so the JSON can list what arrived before a failure.
        FGravados = resultado.Gravados;
        if (!resultado.Falha) {
            Terminar();
            return;
        }
        FErro = kPrefixoDosArquivos + TextoDaFalha(*resultado.Falha);
        MostrarFalha(*FErro);
    }

    std::vector<std::filesystem::path> FGravados;
    std::optional<std::string> FErro;
};

// A value that is a box's caption in the mode ("DriverEpsonTmT20.zip", any case) matches as
// that box does, by its key; any other value is a key of its own.
std::string_view ChaveDoValor(const TDefinicaoDoModo& modo, const std::string& valor) {
    // Captions are compared in ASCII lowercase, and the first matching box wins. For example,
    // "driverepsontmt20.zip" returns the key of the box captioned "DriverEpsonTmT20.zip". The view
    // returned points into modo or valor, and both outlive its use in ArquivosQueCasam.
    for (const TCaixaDoModo& caixa : modo.Caixas) {
        if (MinusculasAscii(caixa.Caption) == MinusculasAscii(valor)) {
            return caixa.Chave;
        }
    }
    return valor;
}

// Once per file, however many keys it matches, in published order; every file with --all.
std::vector<TAssetInfo> ArquivosQueCasam(const TReleaseInfo& release, const TDefinicaoDoModo& modo,
                                         const TOpcoesDeTransferencia& opcoes) {
    const std::vector<std::string>& valores = opcoes.Chaves;
    std::vector<TAssetInfo> arquivos;
    for (const auto& arquivo : release.Assets) {
        // The asset is pushed once, at the first matching value. With no values and no --all the
        // list is empty, and the caller then throws kNenhumArquivoSelecionado.
        if (opcoes.Todos ||
            std::any_of(valores.begin(), valores.end(), [&](const std::string& valor) {
                return NomeContemChave(arquivo->Nome, ChaveDoValor(modo, valor));
            })) {
            arquivos.push_back(*arquivo);
        }
    }
    return arquivos;
}

// "error" only when it failed; "files" then holds what arrived before.
void ImprimirJson(const TOpcoesDeTransferencia& opcoes, const std::optional<std::string>& tag,
                  const TEventosDoCli& eventos) {
    TEscritorJson json = JsonNaSaida();
    // The object holds mode, tag (null when the failure came before a release was chosen), folder,
    // the files list and, only on failure, error.
    json.AbrirObjeto()
        .Texto("mode", NomeDoModo(opcoes.Modo))
        .TextoOuNulo("tag", tag)
        .Texto("folder", Utf8DeCaminho(opcoes.Pasta))
        .AbrirLista("files");
    for (const auto& gravado : eventos.FGravados) {
        json.Texto(Utf8DeCaminho(gravado));
    }
    json.Fechar();
    if (eventos.FErro) {
        json.Texto("error", *eventos.FErro);
    }
    json.Fechar().Terminar();
}

void Registrar(const TConfiguracao& config, const TOpcoesDeTransferencia& opcoes,
               const std::optional<std::string>& tag, const TEventosDoCli& eventos) {
    std::string arquivos;
    for (const auto& gravado : eventos.FGravados) {
        // Only file names are logged, joined by ", ", without their folders.
        arquivos += (arquivos.empty() ? "" : ", ") + Utf8DeCaminho(gravado.filename());
    }
    TRegistroDeSuporte(config.PastaDoRegistro)
        .Registrar({"baixar", "cli", std::string(NomeDoModo(opcoes.Modo)), tag.value_or(""),
                    arquivos, CaminhoNoRegistro(opcoes.Pasta), "", eventos.FErro.value_or("ok")});
}

}  // namespace

int ComandoBaixarMarcados(const std::vector<std::string>& argumentos) {
    const TConfiguracao config = LerConfiguracao();
    const auto opcoes = LerOpcoesDeTransferencia(argumentos, kOpcoesDoDownload, config);
    // The folder is put right before any network work, outside the try, so a failure here escapes
    // the command.
    RecuperarPastaDoComando(config, opcoes.Pasta);
    TSaidaDoProgresso saida(AvisosNumTerminal());
    TEventosDoCli eventos(saida);
    std::optional<std::string> tag;
    try {
        const TReleaseEscolhida escolhida = EscolherRelease(opcoes, config);
        // Set as soon as the release is chosen, so a later failure is still logged and printed
        // with its tag.
        tag = escolhida.Release->Tag;
        const TPedidoDosArquivos pedido{
            ArquivosQueCasam(*escolhida.Release, DefinicaoDoModo(opcoes.Modo), opcoes),
            opcoes.Pasta,
            ConfigHttpDaApi(config, opcoes.ApiUrl),
            config.SegundoDaRetomada,
            LerChavesPublicas(ChavesFixadas()),
            LojaDaConfiguracao(config, TextoDaFalha)};
        if (pedido.Arquivos.empty()) {
            throw std::runtime_error(kNenhumArquivoSelecionado);
        }
        const TCancelamento cancelamento;
        // parada is bound to cancelamento for the whole download. Both end with the try block.
        const TParadaPorSinal parada(cancelamento);
        BaixarArquivosMarcados(pedido, eventos, cancelamento);
    } catch (const std::exception& erro) {
        saida.TerminarLinha();
        AvisarLinha(TextoDaFalha(erro));
        // This covers exceptions such as a failed release choice or an empty selection. The text
        // stored here has no kPrefixoDosArquivos, unlike failures reported through Terminou.
        eventos.FErro = TextoDaFalha(erro);
    }
    Registrar(config, opcoes, tag, eventos);
    if (opcoes.Json) {
        ImprimirJson(opcoes, tag, eventos);
    } else if (!eventos.FErro) {
        EscreverLinha(kArquivosBaixadosEm + ("\n" + Utf8DeCaminho(opcoes.Pasta)));
    }
    return eventos.FErro ? 1 : 0;
}
