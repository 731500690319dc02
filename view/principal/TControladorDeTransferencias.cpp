/*
 * Handles the action button's press. BaixarVersaoSelecionada resets the indicator and disables the
 * button. It then sends file modes to BaixarArquivosMultiplos and other modes to BaixarPacote, but
 * stops with a message when the release has no files. FEmAndamento, set only through
 * DefinirEmAndamento, marks a running transfer, and RegistrarFim writes the support-log line for
 * the last press.
 */
#include "view/principal/TControladorDeTransferencias.h"

#include "install/TTrabalhoDoPacote.h"
#include "platform/TRegistroDeSuporte.h"
#include "textos/TextosComuns.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TextosDaJanela.h"

// The press and what every transfer shares; the package's path is in
// TControladorDeTransferencias_Pacote.cpp, the ticked files' in
// TControladorDeTransferencias_Arquivos.cpp.

TControladorDeTransferencias::TControladorDeTransferencias(TRecursosDaJanela recursos,
                                                           TIndicadorDeProgresso& progresso,
                                                           TBotaoDeAcao& botao)
    : FRecursos(std::move(recursos)), FProgresso(progresso), FBotao(botao) {}

TControladorDeTransferencias::~TControladorDeTransferencias() = default;

void TControladorDeTransferencias::BaixarVersaoSelecionada(const TPressaoDoBotao& pressao) {
    FProgresso.ResetarProgresso();
    FBotao.HabilitarBaixar(false);
    FBotao.DefinirCaptionBaixar(kAIniciar);
    // The file modes check for an empty selection on their own, so the asset check below applies
    // only to the package path.
    if (DefinicaoDoModo(pressao.Modo).Tipo == TTipoDoModo::Arquivos) {
        BaixarArquivosMultiplos(pressao);
        return;
    }
    // BaixarPacote reads Assets.front(), so an empty list must stop here; the button is re-enabled
    // with the caption kAIniciar set above.
    if (pressao.Release.Assets.empty()) {
        FRecursos.Mensagens.Informar(QString::fromUtf8(kVersaoSemArquivos));
        FBotao.HabilitarBaixar(true);
        return;
    }
    BaixarPacote(pressao);
}

void TControladorDeTransferencias::VoltarAoRepouso() {
    // A disabled button: a transfer is running and the indicator is its.
    if (FBotao.Habilitado()) {
        FProgresso.ResetarProgresso();
        FBotao.DefinirCaptionBaixar(kBaixarModificar);
    }
}

void TControladorDeTransferencias::DefinirEmAndamento(bool emAndamento) {
    FEmAndamento = emAndamento;
    emit AndamentoMudou(emAndamento);
}

void TControladorDeTransferencias::RegistrarCancelamento() {
    // Logs only while a transfer runs, so closing an idle window writes no line.
    if (FEmAndamento) {
        RegistrarFim("cancelado");
    }
}

void TControladorDeTransferencias::RegistrarFim(const std::string& resultado,
                                                const std::string& copia) {
    // Copies the press's entry, so FRegistroDaPressao keeps no result between calls and each call
    // writes a line of its own.
    TEntradaDoRegistro entrada = FRegistroDaPressao;
    entrada.Resultado = resultado;
    entrada.CopiaDeSeguranca = copia;
    TRegistroDeSuporte(FRecursos.Config.PastaDoRegistro).Registrar(entrada);
}
