#include "view/principal/TControladorDeTransferencias.h"

#include "install/TTrabalhoDoPacote.h"
#include "net/TextosDoNucleo.h"
#include "platform/TRegistroDeSuporte.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TListaDeVersoes.h"
#include "view/principal/TSeletorDeModo.h"
#include "view/principal/TextosDaJanela.h"

// The press and what every transfer shares; the package's path is in
// TControladorDeTransferencias_Pacote.cpp, the ticked files' in
// TControladorDeTransferencias_Arquivos.cpp.

TControladorDeTransferencias::TControladorDeTransferencias(
    TRecursosDaJanela recursos, const TListaDeVersoes& versoes, const TSeletorDeModo& modos,
    const TCampoDePasta& pasta, TIndicadorDeProgresso& progresso, TBotaoDeAcao& botao)
    : FRecursos(std::move(recursos)),
      FVersoes(versoes),
      FModos(modos),
      FPasta(pasta),
      FProgresso(progresso),
      FBotao(botao) {
    connect(&botao, &TBotaoDeAcao::Pressionado, this,
            &TControladorDeTransferencias::BaixarVersaoSelecionada);
}

TControladorDeTransferencias::~TControladorDeTransferencias() = default;

void TControladorDeTransferencias::BaixarVersaoSelecionada() {
    if (!FVersoes.TemSelecao()) {
        FRecursos.Mensagens.Informar(kSelecioneUmaVersao);
        return;
    }
    const TReleaseInfo* release = FVersoes.ReleaseSelecionada();
    if (release == nullptr) {
        return;
    }
    FProgresso.ResetarProgresso();
    FBotao.HabilitarBaixar(false);
    FBotao.DefinirCaptionBaixar(kAIniciar);
    if (FModos.Definicao().Tipo == TTipoDoModo::Arquivos) {
        BaixarArquivosMultiplos(*release);
        return;
    }
    if (release->Assets.empty()) {
        FRecursos.Mensagens.Informar(QString::fromUtf8(kVersaoSemArquivos));
        FBotao.HabilitarBaixar(true);
        return;
    }
    BaixarPacote(*release);
}

void TControladorDeTransferencias::VoltarAoRepouso() {
    // A disabled button: a transfer is running and the indicator is its.
    if (FBotao.Habilitado()) {
        FProgresso.ResetarProgresso();
        FBotao.DefinirCaptionBaixar(kBaixarModificar);
    }
}

void TControladorDeTransferencias::RegistrarFim(const std::string& resultado,
                                                const std::string& copia) {
    TEntradaDoRegistro entrada = FRegistroDaPressao;
    entrada.Resultado = resultado;
    entrada.CopiaDeSeguranca = copia;
    TRegistroDeSuporte(FRecursos.Config.PastaDoRegistro).Registrar(entrada);
}
