/*
 * Parses the arguments shared by the transfer commands against a TOpcoesAceitas that says which
 * options and which modes each command takes. An option the command does not take falls through to
 * RecusarOpcao, exactly as an unknown one does. The required --mode, the default folder and the
 * --match/--all rules are checked after the loop, so the order of the arguments does not matter
 * for them.
 */
#include "tools/korvane-cli/OpcoesDeTransferencia.h"

#include "install/Caminhos.h"
#include "net/TextoAscii.h"
#include "platform/Pastas.h"
#include "tools/korvane-cli/Argumentos.h"
#include "tools/korvane-cli/TextosDaCli.h"

namespace {

// A mode is accepted when its kind matches and, where only modes that back up an executable are
// taken, when it has one.
bool Aceita(const TDefinicaoDoModo& modo, const TOpcoesAceitas& aceitas) {
    return modo.Tipo == aceitas.Tipo && (!aceitas.SoComExecutavel || modo.Executavel);
}

TAppMode LerModo(const std::string& valor, const TOpcoesAceitas& aceitas) {
    // The window writes the modes in capitals.
    const auto modo = ModoPorNome(MinusculasAscii(valor));
    // A known name of the wrong kind gets the same message as an unknown name, and the message
    // lists the accepted names.
    if (modo && Aceita(DefinicaoDoModo(*modo), aceitas)) {
        return *modo;
    }
    throw TErroDeUso(TextoDoModoInvalido(valor, NomesDosModosAceitos(aceitas)));
}

}  // namespace

// The first name adds no separator and each later one is preceded by "|"; when no mode is
// accepted, the result is an empty string.
std::string NomesDosModosAceitos(const TOpcoesAceitas& aceitas) {
    std::string nomes;
    for (const TDefinicaoDoModo& modo : TabelaDeModos()) {
        if (Aceita(modo, aceitas)) {
            nomes += (nomes.empty() ? "" : "|") + std::string(modo.Nome);
        }
    }
    return nomes;
}

std::string NomesDeTodosOsModos() {
    std::string nomes;
    for (const TDefinicaoDoModo& modo : TabelaDeModos()) {
        nomes += (nomes.empty() ? "" : "|") + std::string(modo.Nome);
    }
    return nomes;
}

void LerChaves(const std::vector<std::string>& argumentos, std::size_t& i,
               std::vector<std::string>& chaves) {
    // Every value up to the next option.
    const std::size_t antes = chaves.size();
    // Stops at the end of the arguments or at the next one starting with "--", so a key itself can
    // never begin with "--".
    while (i + 1 < argumentos.size() && !argumentos[i + 1].starts_with("--")) {
        // An empty key is in every name: it would tick every file.
        if (argumentos[++i].empty()) {
            throw TErroDeUso(kChaveVazia);
        }
        chaves.push_back(argumentos[i]);
    }
    // Nothing was consumed when --match came last or was directly followed by another option.
    if (chaves.size() == antes) {
        throw TErroDeUso(TextoDaFaltaDoValor("--match"));
    }
}

TOpcoesDeTransferencia LerOpcoesDeTransferencia(const std::vector<std::string>& argumentos,
                                                const TOpcoesAceitas& aceitas,
                                                const TConfiguracao& config) {
    TOpcoesDeTransferencia opcoes;
    opcoes.ApiUrl = config.ApiUrl;
    bool temModo = false;
    // Options such as --match, --tag or --backup are recognised only when aceitas takes them;
    // otherwise they reach RecusarOpcao.
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& opcao = argumentos[i];
        if (opcao == "--json") {
            opcoes.Json = true;
        } else if (opcao == "--match" && aceitas.Chaves) {
            LerChaves(argumentos, i, opcoes.Chaves);
        } else if (opcao == "--all" && aceitas.Chaves) {
            opcoes.Todos = true;
        } else if (opcao == "--mode") {
            // Each --mode is validated as it is read, and a later one replaces an earlier one.
            opcoes.Modo = LerModo(ValorDaOpcao(argumentos, i), aceitas);
            temModo = true;
        } else if (opcao == "--tag" && aceitas.Tag) {
            opcoes.Tag = ValorDaOpcao(argumentos, i);
        } else if (opcao == "--backup" && aceitas.CopiaDeSeguranca) {
            opcoes.CopiaDeSeguranca = ValorDaOpcao(argumentos, i);
        } else if (opcao == "--permitir-anterior" && aceitas.Versoes) {
            opcoes.PermitirAnterior = true;
        } else if (opcao == "--reinstalar" && aceitas.Versoes) {
            opcoes.Reinstalar = true;
        } else if (opcao == "--folder") {
            const std::string& pasta = ValorDaOpcao(argumentos, i);
            // Refused instead of left empty, because an empty Pasta selects the default folder
            // below.
            if (pasta.empty()) {
                throw TErroDeUso(TextoDaPastaVazia(opcao));
            }
            opcoes.Pasta = CaminhoDeUtf8(pasta);
        } else if (opcao == "--api-url") {
            opcoes.ApiUrl = ValorDaOpcao(argumentos, i);
        } else if (opcao == "--repo") {
            opcoes.Repositorio = LerRepositorio(argumentos, i);
        } else {
            RecusarOpcao(opcao);
        }
    }
    // --mode has no default even though Modo is initialised, so its absence is checked here.
    if (!temModo) {
        throw TErroDeUso(kFaltaOModo);
    }
    if (opcoes.Pasta.empty()) {
        opcoes.Pasta = PastaPadraoDeInstalacao(config);
    }
    // --all and --match exclude each other; both can only be set when the command takes keys.
    if (opcoes.Todos && !opcoes.Chaves.empty()) {
        throw TErroDeUso(kAllEMatchJuntos);
    }
    // A command that takes keys needs one of the two.
    if (aceitas.Chaves && opcoes.Chaves.empty() && !opcoes.Todos) {
        throw TErroDeUso(kFaltaMatchOuAll);
    }
    return opcoes;
}
