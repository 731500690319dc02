#pragma once

#include "catalog/TAppMode.h"
#include "catalog/TBuildDoGerenciador.h"
#include "catalog/TCatalogo.h"
#include "catalog/TListagemEventos.h"
#include "net/TFalha.h"
#include "view/componentes/TPainel.h"
#include "view/principal/TRecursosDaJanela.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;

// pnlSelecionarVersao: the catalogue the listing filled and the combo of the shown mode's
// releases. It starts the listing when constructed, before the rest of the window is built;
// the results wait in the event queue until the window is shown.
class TListaDeVersoes : public TPainel {
    Q_OBJECT
public:
    TListaDeVersoes(TRecursosDaJanela recursos, QWidget* parent);
    ~TListaDeVersoes() override;

    // Refills the list with the releases of modo.
    void MostrarModo(TAppMode modo);
    void PreencherComboVersoes();
    void cbbSelecionarChange();
    bool TemSelecao() const;
    // The last listing failed or stopped at a page error, so the list may miss releases.
    bool ListagemIncompleta() const { return FIncompleta; }
    // Lists again, unless a listing is running; the new catalogue replaces the shown one.
    void ListarDeNovo();
    // Null when no entry is selected or the entry carries no release.
    const TReleaseInfo* ReleaseSelecionada() const;
    // The file version of the shown mode's executable in the folder, on the title line, and
    // the entry of that version marked; none hides both.
    void MostrarInstalada(std::optional<std::string> versao);

signals:
    // The listing found a newer manager build.
    void NovaVersao(const TBuildDoGerenciador& build);
    // A release was chosen, by the user or by refilling the list; null when none is.
    void VersaoEscolhida(const TReleaseInfo* release);
    // A listing ended; incompleta as ListagemIncompleta.
    void ListagemTerminou(bool incompleta);

private:
    class TEventosDaListagem;

    void IniciarListagem();
    void ReceberResultado(TResultadoDaListagem resultado);
    void ReceberFalha(const TFalha& falha, std::unique_ptr<TCatalogo> parcial);
    void Terminar(bool incompleta);

    // An entry shows its tag, marked when it is the installed version; its data stays the
    // release, so the tag is read from there, never from the text.
    QString TextoDaEntrada(const TReleaseInfo& release) const;

    TRecursosDaJanela FRecursos;
    std::unique_ptr<TCatalogo> FReleases = std::make_unique<TCatalogo>();
    TAppMode FModo = TAppMode::amSistema;
    bool FListando = false;
    bool FIncompleta = false;

    std::optional<std::string> FInstalada;
    QComboBox* cbbSelecionar;
    QLabel* lblVersaoInstalada;
};
