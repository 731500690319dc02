/*
 * Builds a check-box panel from a mode definition. The boxes are grouped by Linha, sorted by
 * Coluna and laid out left to right in one or two fixed-height rows, and each box is paired with
 * its key. The constructor then reorders those pairs into the definition's own order in
 * FFileKeyTable. LimparSelecao and TodasMarcadas walk that table.
 */
#include "view/paineis/TFrameDeArquivos.h"

#include "catalog/NomeContemChave.h"

#include "view/componentes/Fontes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The height of one row, and of every box in it.
constexpr int kAlturaDaLinha = 50;

// The row's boxes docked left, in their order on screen.
void PreencherLinha(QWidget* linha, const TDefinicaoDoModo& modo, int numero,
                    std::vector<TLinhaDeArquivo>& caixas) {
    std::vector<const TCaixaDoModo*> daLinha;
    for (const TCaixaDoModo& caixa : modo.Caixas) {
        if (caixa.Linha == numero) {
            daLinha.push_back(&caixa);
        }
    }
    // Boxes that share a Coluna come out in no set order, because std::sort is not stable.
    std::sort(daLinha.begin(), daLinha.end(),
              [](const auto* a, const auto* b) { return a->Coluna < b->Coluna; });
    auto* layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const TCaixaDoModo* dados : daLinha) {
        auto* caixa = new QCheckBox(QString::fromUtf8(dados->Caption), linha);
        caixa->setObjectName(QString::fromUtf8(dados->Nome));
        caixa->setFont(FonteTahoma(13));
        // The widths fit Tahoma; a wider stand-in font must not cut the file names.
        caixa->setFixedSize(std::max(dados->Largura, caixa->sizeHint().width()), kAlturaDaLinha);
        caixa->setCursor(Qt::PointingHandCursor);
        layout->addWidget(caixa);
        caixas.push_back({caixa, QString::fromUtf8(dados->Chave)});
    }
    // The stretch after the boxes keeps them packed against the left edge.
    layout->addStretch(1);
}

QWidget* NovaLinha(QWidget* pai, const char* nome) {
    auto* linha = new QWidget(pai);
    linha->setObjectName(QString::fromLatin1(nome));
    linha->setFixedHeight(kAlturaDaLinha);
    return linha;
}

}  // namespace

bool NomeContemChave(const TAssetInfo& arquivo, const QString& chave) {
    // The key reaches the catalog's overload as UTF-8 bytes.
    return NomeContemChave(arquivo.Nome, chave.toStdString());
}

TFrameDeArquivos::TFrameDeArquivos(const TDefinicaoDoModo& modo, QWidget* parent)
    : QWidget(parent), FPainelInterno(new QWidget(this)) {
    FPainelInterno->setObjectName(QString::fromUtf8(modo.NomeDoPainel));
    resize(600, 100);
    std::vector<TLinhaDeArquivo> caixas;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FPainelInterno);
    // A single box with Linha above 0 is enough to switch to the two-row layout.
    const bool duasLinhas = std::any_of(modo.Caixas.begin(), modo.Caixas.end(),
                                        [](const TCaixaDoModo& caixa) { return caixa.Linha > 0; });
    if (duasLinhas) {
        auto* linhas = new QVBoxLayout(FPainelInterno);
        // Both layouts indent the boxes 6 pixels from the left.
        linhas->setContentsMargins(6, 0, 0, 0);
        linhas->setSpacing(0);
        QWidget* topo = NovaLinha(FPainelInterno, "Panel1");
        PreencherLinha(topo, modo, 0, caixas);
        linhas->addWidget(topo);
        // The stretch between the rows pushes Panel2 to the bottom of the inner panel.
        linhas->addStretch(1);
        QWidget* base = NovaLinha(FPainelInterno, "Panel2");
        PreencherLinha(base, modo, 1, caixas);
        linhas->addWidget(base);
    } else {
        FPainelInterno->setFixedHeight(kAlturaDaLinha);
        FPainelInterno->setContentsMargins(6, 0, 0, 0);
        PreencherLinha(FPainelInterno, modo, 0, caixas);
        // With one row, the inner panel keeps its fixed height, and this stretch holds it at the
        // top.
        layout->addStretch(1);
    }
    // Updated and tested in the table's order, not the screen's.
    for (const TCaixaDoModo& dados : modo.Caixas) {
        const auto nome = QString::fromUtf8(dados.Nome);
        // The first box whose object name equals the entry's Nome is taken, so the Nome values are
        // what tell the boxes apart.
        const auto caixa = std::find_if(caixas.begin(), caixas.end(), [&](const auto& linha) {
            return linha.Caixa->objectName() == nome;
        });
        FFileKeyTable.push_back(*caixa);
    }
}

void TFrameDeArquivos::LimparSelecao() {
    for (const TLinhaDeArquivo& linha : FFileKeyTable) {
        linha.Caixa->setChecked(false);
    }
}

bool TFrameDeArquivos::TodasMarcadas() const {
    return std::all_of(FFileKeyTable.begin(), FFileKeyTable.end(),
                       [](const TLinhaDeArquivo& linha) {
                           // A disabled box never makes the result false, and an empty table gives
                           // true.
                           return !linha.Caixa->isEnabled() || linha.Caixa->isChecked();
                       });
}
