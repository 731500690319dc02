/*
 * Builds panels of check boxes for release files. Subclasses lay out rows of boxes under the inner
 * panel with CriarLinha or PreencherLinha. DefinirFileKeyTable then finds each box there by object
 * name and pairs it with the key that file names are matched against. LimparSelecao and
 * TodasMarcadas walk that table.
 */
#include "frame/TFrameDeArquivos.h"

#include "catalog/NomeContemChave.h"

#include "view/componentes/Fontes.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include <algorithm>

// The key goes on as UTF-8 text to the name-based overload, which does the matching.
bool NomeContemChave(const TAssetInfo& arquivo, const QString& chave) {
    return NomeContemChave(arquivo.Nome, chave.toStdString());
}

TFrameDeArquivos::TFrameDeArquivos(const QString& nomeDoPainelInterno, QWidget* parent)
    : QWidget(parent), FPainelInterno(new QWidget(this)) {
    FPainelInterno->setObjectName(nomeDoPainelInterno);
    resize(600, 100);
}

// Unticks every box in the table, whether or not it is enabled.
void TFrameDeArquivos::LimparSelecao() {
    for (const TLinhaDeArquivo& linha : FFileKeyTable) {
        linha.Caixa->setChecked(false);
    }
}

bool TFrameDeArquivos::TodasMarcadas() const {
    return std::all_of(FFileKeyTable.begin(), FFileKeyTable.end(),
                       [](const TLinhaDeArquivo& linha) {
                           return !linha.Caixa->isEnabled() || linha.Caixa->isChecked();
                       });
}

QWidget* TFrameDeArquivos::CriarLinha(QWidget* pai, const char* nome,
                                      std::initializer_list<TCaixa> caixas) {
    auto* linha = new QWidget(pai);
    linha->setObjectName(QString::fromLatin1(nome));
    linha->setFixedHeight(50);
    PreencherLinha(linha, caixas);
    return linha;
}

void TFrameDeArquivos::PreencherLinha(QWidget* linha, std::initializer_list<TCaixa> caixas) {
    auto* layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const TCaixa& dados : caixas) {
        auto* caixa = new QCheckBox(QString::fromUtf8(dados.Caption), linha);
        caixa->setObjectName(QString::fromLatin1(dados.Nome));
        caixa->setFont(FonteTahoma(13));
        // The widths fit Tahoma; a wider stand-in font must not cut the file names.
        caixa->setFixedSize(std::max(dados.Largura, caixa->sizeHint().width()), 50);
        caixa->setCursor(Qt::PointingHandCursor);
        layout->addWidget(caixa);
    }
    // The trailing stretch takes the spare width, so the boxes stay packed at the left.
    layout->addStretch(1);
}

void TFrameDeArquivos::DefinirFileKeyTable(
    std::initializer_list<std::pair<const char*, const char*>> linhas) {
    for (const auto& [nome, chave] : linhas) {
        // Each name must belong to a box already created under the inner panel, so the rows are
        // built before this runs.
        auto* caixa = FPainelInterno->findChild<QCheckBox*>(QString::fromLatin1(nome));
        Q_ASSERT(caixa != nullptr);
        FFileKeyTable.push_back({caixa, QString::fromUtf8(chave)});
    }
}
