/*
 * Implements `cache baixar`, which fills the shop cache with the chosen release's files. The
 * options are parsed into TOpcoes and the release is chosen through EscolherRelease. The files
 * that carry a published SHA-256 go into a TPedidoDaCache, and EncherCacheDaLoja reports each
 * stored file and the final result through TEventosDoCli. Any exception, or a failure reported by
 * the events, ends up in TEventosDoCli::FErro, which decides the exit code and the JSON's "error".
 * The support log is written in every case.
 */
#include "tools/korvane-cli/ComandoCache.h"

#include "assinatura/ChavesFixadas.h"
#include "catalog/NomeContemChave.h"
#include "catalog/TAppMode.h"
#include "install/Caminhos.h"
#include "install/EncherCacheDaLoja.h"
#include "install/LojaDaConfiguracao.h"
#include "install/VerificarDigest.h"
#include "net/TextoAscii.h"
#include "platform/ConfigHttp.h"
#include "platform/Pastas.h"
#include "platform/TRegistroDeSuporte.h"
#include "platform/Terminal.h"
#include "textos/FrasesDasFalhas.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"
#include "tools/korvane-cli/Argumentos.h"
#include "tools/korvane-cli/OpcoesDeTransferencia.h"
#include "tools/korvane-cli/ReleaseEscolhida.h"
#include "tools/korvane-cli/TArquivosNaSaida.h"
#include "tools/korvane-cli/TParadaPorSinal.h"
#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TSaidaDoProgresso.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace {

// The options of this subcommand: the transfer options shared with other commands, plus --cache,
// which PastaDaCache resolves.
struct TOpcoes {
    TOpcoesDeTransferencia Release;  // --mode, --tag, --match, --api-url, --repo, --json
    std::optional<std::string> Cache;
};

// Reads the options left to right. Each option that takes a value consumes the next argument
// through ValorDaOpcao, and an unknown option goes to RecusarOpcao. apiUrl is the configured
// default, which --api-url replaces; a repeated option keeps its last value.
TOpcoes LerOpcoes(const std::vector<std::string>& argumentos, std::string apiUrl) {
    TOpcoes opcoes;
    opcoes.Release.ApiUrl = std::move(apiUrl);
    bool temModo = false;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& opcao = argumentos[i];
        if (opcao == "--json") {
            opcoes.Release.Json = true;
        } else if (opcao == "--mode") {
            const std::string& valor = ValorDaOpcao(argumentos, i);
            // Mode names are matched after ASCII lowercasing, so the mode's name is accepted in
            // any letter case.
            const auto modo = ModoPorNome(MinusculasAscii(valor));
            if (!modo) {
                throw TErroDeUso(TextoDoModoInvalido(valor, NomesDeTodosOsModos()));
            }
            opcoes.Release.Modo = *modo;
            temModo = true;
        } else if (opcao == "--tag") {
            opcoes.Release.Tag = ValorDaOpcao(argumentos, i);
        } else if (opcao == "--match") {
            LerChaves(argumentos, i, opcoes.Release.Chaves);
        } else if (opcao == "--cache") {
            opcoes.Cache = ValorDaOpcao(argumentos, i);
        } else if (opcao == "--api-url") {
            opcoes.Release.ApiUrl = ValorDaOpcao(argumentos, i);
        } else if (opcao == "--repo") {
            opcoes.Release.Repositorio = LerRepositorio(argumentos, i);
        } else {
            RecusarOpcao(opcao);
        }
    }
    // --mode has no default here; leaving it out is a usage error.
    if (!temModo) {
        throw TErroDeUso(kFaltaOModo);
    }
    return opcoes;
}

// One file the cache now holds, as the JSON's "files" list reports it; JaEstava marks a file that
// was already present.
struct TArquivoGuardado {
    std::string Nome;
    std::string Hex;
    std::int64_t Tamanho = 0;
    bool JaEstava = false;
};

// Receives the cache-filling events, shows them on the progress output and keeps what ImprimirJson
// and the exit code need.
class TEventosDoCli : public TArquivosNaSaida<TEventosDaCache> {
public:
    using TArquivosNaSaida::TArquivosNaSaida;

    // Called for each file that is stored or found already present; the record keeps the asset's
    // published size.
    void ArquivoNaCache(const TAssetInfo& arquivo, const std::string& hex, bool jaEstava) override {
        Terminar();
        AvisarLinha((jaEstava ? kJaEstavaNaCache : kGuardadoNaCache) + arquivo.Nome);
        FGuardados.push_back({arquivo.Nome, hex, arquivo.Size, jaEstava});
    }
    void Terminou(const TResultadoDoTrabalho& resultado) override {
        if (!resultado.Falha) {
            Terminar();
            return;
        }
        // The prefixed failure text becomes FErro, and ComandoCacheBaixar turns a set FErro into
        // exit code 1.
        FErro = kPrefixoDaCache + TextoDaFalha(*resultado.Falha);
        MostrarFalha(*FErro);
    }

    std::vector<TArquivoGuardado> FGuardados;
    std::optional<std::string> FErro;
};

// The release's files --match picks (all without it); those with no published SHA-256 are
// left out, and told, since the cache holds only what it can check.
std::vector<TAssetInfo> ArquivosVerificaveis(const TReleaseInfo& release,
                                             const std::vector<std::string>& chaves,
                                             std::vector<std::string>& deFora) {
    std::vector<TAssetInfo> arquivos;
    for (const auto& arquivo : release.Assets) {
        // With no --match key every file passes; otherwise a file's name must contain at least one
        // key.
        if (!chaves.empty() && std::none_of(chaves.begin(), chaves.end(), [&](const auto& chave) {
                return NomeContemChave(arquivo->Nome, chave);
            })) {
            continue;
        }
        // The key filter runs first, so deFora holds only selected files that lack a SHA-256.
        if (TemSha256(arquivo->Digest)) {
            arquivos.push_back(*arquivo);
        } else {
            deFora.push_back(arquivo->Nome);
        }
    }
    return arquivos;
}

void ImprimirJson(const std::filesystem::path& cache, const TOpcoes& opcoes,
                  const std::optional<std::string>& tag, const TEventosDoCli& eventos,
                  const std::vector<std::string>& deFora) {
    // Writes cache, mode, tag, files, skipped and, on failure, error; tag is null when no release
    // was chosen.
    TEscritorJson json = JsonNaSaida();
    json.AbrirObjeto()
        .Texto("cache", Utf8DeCaminho(cache))
        .Texto("mode", NomeDoModo(opcoes.Release.Modo))
        .TextoOuNulo("tag", tag)
        .AbrirLista("files");
    for (const TArquivoGuardado& arquivo : eventos.FGuardados) {
        json.AbrirObjeto()
            .Texto("name", arquivo.Nome)
            .Texto("sha256", arquivo.Hex)
            .Numero("size", arquivo.Tamanho)
            .Logico("alreadyThere", arquivo.JaEstava)
            .Fechar();
    }
    json.Fechar().AbrirLista("skipped");
    for (const std::string& nome : deFora) {
        json.Texto(nome);
    }
    json.Fechar();
    // error comes after the lists, which still hold whatever was stored before the failure.
    if (eventos.FErro) {
        json.Texto("error", *eventos.FErro);
    }
    json.Fechar().Terminar();
}

}  // namespace

int ComandoCacheBaixar(const std::vector<std::string>& argumentos) {
    // Kept mutable because its CacheDaLoja is replaced below with the resolved folder.
    TConfiguracao config = LerConfiguracao();
    const TOpcoes opcoes = LerOpcoes(argumentos, config.ApiUrl);
    // The listing goes into the cache it fills, so a shop offline can list from it too.
    config.CacheDaLoja = PastaDaCache(opcoes.Cache, config);
    TSaidaDoProgresso saida(AvisosNumTerminal());
    TEventosDoCli eventos(saida);
    std::optional<std::string> tag;
    std::vector<std::string> deFora;
    // Every step that can throw is inside the try. A failure in choosing the release, gathering
    // the files or filling the cache is therefore warned, logged and still printed as JSON.
    try {
        std::error_code erro;
        // Named on the command line: made when missing, a stick's folder at its first use.
        std::filesystem::create_directories(config.CacheDaLoja, erro);
        const TReleaseEscolhida escolhida = EscolherRelease(opcoes.Release, config);
        // Set as soon as the release is known, so the log and the JSON name it even when a later
        // step fails.
        tag = escolhida.Release->Tag;
        TPedidoDaCache pedido{
            ArquivosVerificaveis(*escolhida.Release, opcoes.Release.Chaves, deFora),
            LojaDaConfiguracao(config, TextoDaFalha),
            PastaTemporaria(config),
            ConfigHttpDaApi(config, opcoes.Release.ApiUrl),
            config.SegundoDaRetomada,
            LerChavesPublicas(ChavesFixadas())};
        // The warnings about left-out files are printed even when no file remains.
        for (const std::string& nome : deFora) {
            AvisarLinha(TextoSemSha256ParaALoja(nome));
        }
        // Empty when --match picked nothing or every picked file lacks a SHA-256; this becomes the
        // command's error.
        if (pedido.Arquivos.empty()) {
            throw std::runtime_error(kNenhumArquivoSelecionado);
        }
        const TCancelamento cancelamento;
        // parada is built on the same cancelamento that EncherCacheDaLoja receives, and both live
        // only as long as this block.
        const TParadaPorSinal parada(cancelamento);
        EncherCacheDaLoja(pedido, eventos, cancelamento);
    } catch (const std::exception& erro) {
        // Ends any open progress line before the warning is printed.
        saida.TerminarLinha();
        AvisarLinha(TextoDaFalha(erro));
        // Replaces any FErro the events set, so the exception's text is the one reported.
        eventos.FErro = TextoDaFalha(erro);
    }
    // The log entry is written for success and failure alike; Resultado is the error text or "ok".
    TRegistroDeSuporte(config.PastaDoRegistro)
        .Registrar({.Acao = "cache",
                    .Origem = "cli",
                    .Modo = std::string(NomeDoModo(opcoes.Release.Modo)),
                    .Tag = tag.value_or(""),
                    .Pasta = CaminhoNoRegistro(config.CacheDaLoja),
                    .Resultado = eventos.FErro.value_or("ok")});
    if (opcoes.Release.Json) {
        ImprimirJson(config.CacheDaLoja, opcoes, tag, eventos, deFora);
    }
    // Exit code 1 whenever an error was recorded, whether by the events or by the catch.
    return eventos.FErro ? 1 : 0;
}
