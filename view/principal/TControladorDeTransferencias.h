#pragma once

#include "install/TEventosDoPacote.h"
#include "platform/TRegistroDeSuporte.h"
#include "view/principal/TRecursosDaJanela.h"

#include <QObject>
#include <QString>

#include <memory>

class TBotaoDeAcao;
class TCampoDePasta;
class TIndicadorDeProgresso;
class TListaDeVersoes;
class TPacoteBaixado;
class TSeletorDeModo;
class TTrabalhoDoPacote;
struct TReleaseInfo;

// What a press of the action button starts: the package of the system and order-pad modes,
// installed on the UI thread once its worker has downloaded it, or the ticked files of the
// panels. It fixes every input at the press and shows the job's events.
class TControladorDeTransferencias : public QObject {
    Q_OBJECT
public:
    TControladorDeTransferencias(TRecursosDaJanela recursos, const TListaDeVersoes& versoes,
                                 const TSeletorDeModo& modos, const TCampoDePasta& pasta,
                                 TIndicadorDeProgresso& progresso, TBotaoDeAcao& botao);
    ~TControladorDeTransferencias() override;

    void BaixarVersaoSelecionada();
    void BaixarArquivosMultiplos(const TReleaseInfo& release);
    // The hand-over of a downloaded package, posted by its worker.
    void OnDownloadFinish();
    // Installs the package downloaded for the last press, as fixed then (mode, file, folder).
    // False when nothing was installed; the user has been told why.
    bool InstalarArquivoBaixado();
    // After a transfer ended, another release or mode brings back the idle indicator and
    // button, so no "Concluído!" stays over a release that was not installed.
    void VoltarAoRepouso();
    // A package or the ticked files are on their way (the self-update is not one of these).
    bool EmAndamento() const { return FEmAndamento; }

private:
    class TAvisosDoPacote;
    class TAvisosDosArquivos;

    void BaixarPacote(const TReleaseInfo& release);
    void MostrarFalhaDoPacote(TEtapaDoPacote etapa, const QString& mensagem);
    void ConcluirArquivos(const QString& destino);
    void MostrarFalhaDosArquivos(const QString& mensagem);
    // The support log's line for the last press, with how it ended.
    void RegistrarFim(const std::string& resultado, const std::string& copia = {});

    TRecursosDaJanela FRecursos;
    const TListaDeVersoes& FVersoes;
    const TSeletorDeModo& FModos;
    const TCampoDePasta& FPasta;
    TIndicadorDeProgresso& FProgresso;
    TBotaoDeAcao& FBotao;
    // The package job of the last press; the installation runs on the UI thread after it.
    std::shared_ptr<const TTrabalhoDoPacote> FPacote;
    // What its worker downloaded and checked, handed over still open and locked until it is
    // installed, so nothing put at its name in between is installed.
    std::shared_ptr<const TPacoteBaixado> FPacoteBaixado;
    TEntradaDoRegistro FRegistroDaPressao;  // what the last press asked for
    bool FEmAndamento = false;
};
