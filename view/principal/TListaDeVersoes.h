#pragma once

#include "catalog/TBuildDoGerenciador.h"
#include "catalog/TCatalogo.h"
#include "view/principal/TRecursosDaJanela.h"

#include <QObject>
#include <QString>

#include <memory>

class QComboBox;
class TNotasDaVersao;
class TSeletorDeModo;
struct TControles;

// The version list: the catalogue the listing filled, the combo of the current mode's releases
// and the description box. The listing starts before the controls exist; its results wait in
// the event queue until the window is shown.
class TListaDeVersoes : public QObject {
    Q_OBJECT
public:
    explicit TListaDeVersoes(TRecursosDaJanela recursos);
    ~TListaDeVersoes() override;

    void IniciarListagem();
    void Ligar(const TControles& ui, TSeletorDeModo& modos);

    void PreencherComboVersoes();
    void cbbSelecionarChange();
    bool TemSelecao() const;
    // Null when no entry is selected or the entry carries no release.
    const TReleaseInfo* ReleaseSelecionada() const;

signals:
    // The listing found a newer manager build.
    void NovaVersao(const TBuildDoGerenciador& build);
    // A release was chosen, by the user or by refilling the list.
    void VersaoEscolhida();

private:
    class TEventosDaListagem;

    void ReceberCatalogo(std::unique_ptr<TCatalogo> catalogo);
    void ReceberFalha(const QString& mensagem, std::unique_ptr<TCatalogo> parcial);

    TRecursosDaJanela FRecursos;
    std::unique_ptr<TCatalogo> FReleases = std::make_unique<TCatalogo>();
    TSeletorDeModo* FModos = nullptr;
    QComboBox* cbbSelecionar = nullptr;
    TNotasDaVersao* reDescricao = nullptr;
};
