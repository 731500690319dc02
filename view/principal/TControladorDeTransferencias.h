#pragma once

#include "install/TEventosDoPacote.h"
#include "view/principal/TRecursosDaJanela.h"

#include <QObject>
#include <QString>

#include <memory>

class TBotaoDeAcao;
class TCampoDePasta;
class TIndicadorDeProgresso;
class TListaDeVersoes;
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

private:
    class TAvisosDoPacote;
    class TAvisosDosArquivos;

    void BaixarPacote(const TReleaseInfo& release);
    void MostrarFalhaDoPacote(TEtapaDoPacote etapa, const QString& mensagem);
    void ConcluirArquivos(const QString& destino);
    void MostrarFalhaDosArquivos(const QString& mensagem);

    TRecursosDaJanela FRecursos;
    const TListaDeVersoes& FVersoes;
    const TSeletorDeModo& FModos;
    const TCampoDePasta& FPasta;
    TIndicadorDeProgresso& FProgresso;
    TBotaoDeAcao& FBotao;
    // The package job of the last press; the installation runs on the UI thread after it.
    std::shared_ptr<const TTrabalhoDoPacote> FPacote;
};
