/*
 * Starts the program in one of two ways. Given the swap argument and an id, it only replaces the
 * executable and exits with the swap's result. Otherwise it builds the main window with the pinned
 * keys and Qt's Portuguese texts. Once the window is shown, it reacts to the argument a previous
 * update passed, either confirming that update or telling the user why it was undone, unverified
 * or stuck.
 */
#include "app/TraducaoDoQt.h"
#include "assinatura/ChavesFixadas.h"
#include "assinatura/TChavePublica.h"
#include "platform/CaminhoUtf8.h"
#include "platform/Executavel.h"
#include "platform/TConfiguracao.h"
#include "platform/TrocaDoExecutavel.h"
#include "platform/VersaoAtual.h"
#include "selfupdate/ConferirBuildNova.h"
#include "view/principal/TMensagensModais.h"
#include "view/principal/TPagePrincipal.h"
#include "view/principal/TextosDaJanela.h"

#include <QApplication>
#include <QTimer>
#include <QTranslator>

#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// The swap script runs this build as "--trocar-executavel <id>": no window, only the swap.
int Trocar(std::string_view id) {
    long processo = 0;
    // The whole id must be a decimal number: for "12x", from_chars stops at 'x', so fim is short
    // of the end and the swap is refused with 2.
    const auto [fim, erro] = std::from_chars(id.data(), id.data() + id.size(), processo);
    if (erro != std::errc() || fim != id.data() + id.size()) {
        return 2;
    }
    const TResultadoDaTroca resultado = TrocarExecutavel(
        CaminhoDoExecutavel(), processo, {},
        ConferenciaDaTroca(LerChavesPublicas(ChavesFixadas()), ObterVersaoAtual()));
    return resultado == TResultadoDaTroca::Concluida ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view argumento = argc > 1 ? argv[1] : "";
    // Checked before QApplication exists, so the swap never builds a window; with the id missing,
    // the argument falls through to the window path, where no branch below matches it.
    if (argumento == kArgumentoDaTroca && argc == 3) {
        return Trocar(argv[2]);
    }
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QTranslator traducaoDoQt;
    CarregarTraducaoDoQt(traducaoDoQt, QCoreApplication::applicationDirPath());
    TConfiguracao config = LerConfiguracao();
    // The pinned keys replace whatever keys the configuration held.
    config.ChavesPublicas = ChavesFixadas();
    auto mensagens = std::make_unique<TMensagensModais>();
    TMensagens& caixas = *mensagens;  // owned by the window, which outlives the step below
    TPagePrincipal janela(std::move(config), std::move(mensagens));
    janela.show();
    // Runs once the loop has shown the window.
    QTimer::singleShot(0, &janela, [&caixas, argumento] {
        if (argumento == kArgumentoDeConfirmacao) {
            ConfirmarAtualizacao(CaminhoDoExecutavel());
        } else if (argumento == kArgumentoDeAtualizacaoDesfeita) {
            caixas.Informar(kAtualizacaoDesfeita);
        } else if (argumento == kArgumentoDeBuildNaoConferida) {
            caixas.Informar(kAtualizacaoNaoConferida);
        } else if (argumento == kArgumentoDeConfirmacaoPresa) {
            const auto confirmacao = CaminhoDaConfirmacao(CaminhoDoExecutavel());
            caixas.Informar(
                TextoDaConfirmacaoPresa(QString::fromStdString(Utf8DeCaminho(confirmacao))));
        }
    });
    return QApplication::exec();
}
