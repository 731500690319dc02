#pragma once

#include "catalog/TAssetInfo.h"

#include <QString>
#include <QWidget>

#include <initializer_list>
#include <vector>

class QCheckBox;

// One box of a panel and the text that release file names are matched against.
struct TLinhaDeArquivo {
    QCheckBox* Caixa;
    QString Chave;
};

// A file name matches a key when it contains it, ignoring case (see catalog/NomeContemChave.h).
bool NomeContemChave(const TAssetInfo& arquivo, const QString& chave);

// A panel of check boxes, one per known file of a release.
class TFrameDeArquivos : public QWidget {
    Q_OBJECT
public:
    // Boxes are updated and tested in this order, which need not be their order on screen.
    const std::vector<TLinhaDeArquivo>& FileKeyTable() const { return FFileKeyTable; }
    QWidget* PainelInterno() const { return FPainelInterno; }

    void LimparSelecao();
    // Every enabled box is ticked (true when none is enabled): what "Marcar tudo" shows.
    bool TodasMarcadas() const;

protected:
    TFrameDeArquivos(const QString& nomeDoPainelInterno, QWidget* parent);

    struct TCaixa {
        const char* Nome;
        const char* Caption;
        int Largura;
    };
    // Boxes docked left in linha, each 50 pixels high.
    static void PreencherLinha(QWidget* linha, std::initializer_list<TCaixa> caixas);
    static QWidget* CriarLinha(QWidget* pai, const char* nome,
                               std::initializer_list<TCaixa> caixas);
    void DefinirFileKeyTable(std::initializer_list<std::pair<const char*, const char*>> linhas);

private:
    QWidget* FPainelInterno;
    std::vector<TLinhaDeArquivo> FFileKeyTable;
};
