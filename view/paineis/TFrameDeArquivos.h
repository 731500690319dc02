#pragma once

#include "catalog/TAppMode.h"
#include "catalog/TAssetInfo.h"

#include <QString>
#include <QWidget>

#include <vector>

class QCheckBox;

// One box of a panel and the text that release file names are matched against.
struct TLinhaDeArquivo {
    QCheckBox* Caixa;
    QString Chave;
};

// A file name matches a key when it contains it, ignoring case (see catalog/NomeContemChave.h).
bool NomeContemChave(const TAssetInfo& arquivo, const QString& chave);

// A mode's panel of check boxes, one per known file of a release, built from its row: one row
// of boxes fills the inner panel's top, two rows are Panel1 at the top and Panel2 at the bottom.
class TFrameDeArquivos : public QWidget {
    Q_OBJECT
public:
    TFrameDeArquivos(const TDefinicaoDoModo& modo, QWidget* parent);

    // Boxes are updated and tested in this order, which need not be their order on screen.
    const std::vector<TLinhaDeArquivo>& FileKeyTable() const { return FFileKeyTable; }
    QWidget* PainelInterno() const { return FPainelInterno; }

    void LimparSelecao();
    // Every enabled box is ticked (true when none is enabled): what "Marcar tudo" shows.
    bool TodasMarcadas() const;

private:
    QWidget* FPainelInterno;
    std::vector<TLinhaDeArquivo> FFileKeyTable;
};
