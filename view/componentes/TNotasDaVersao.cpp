#include "view/componentes/TNotasDaVersao.h"

#include <QStringList>
#include <QTextDocument>

namespace {

// Images and style sheets the notes name are never fetched: a document that finds no resource
// does not fall back to reading local files either.
class TDocumentoSemRecursos : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

bool AbreOuFechaCerca(const QString& linha) {
    const QString aparada = linha.trimmed();
    return aparada.startsWith(QLatin1String("```")) || aparada.startsWith(QLatin1String("~~~"));
}

}  // namespace

QString QuebrasComoNoGitHub(QString corpo) {
    corpo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList linhas = corpo.split(QLatin1Char('\n'));
    bool naCerca = false;
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
        QString& linha = linhas[i];
        if (AbreOuFechaCerca(linha)) {
            naCerca = !naCerca;
            continue;
        }
        // A backslash at the end is Markdown's own hard break.
        if (!naCerca && !linha.trimmed().isEmpty() && !linha.endsWith(QLatin1Char('\\'))) {
            linha += QLatin1String("  ");
        }
    }
    return linhas.join(QLatin1Char('\n'));
}

TNotasDaVersao::TNotasDaVersao(QWidget* parent) : QTextBrowser(parent) {
    setDocument(new TDocumentoSemRecursos(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("https") && url.isValid()) {
            emit LinkClicado(url);
        }
    });
}

void TNotasDaVersao::MostrarNotas(const QString& corpo) {
    document()->setMarkdown(QuebrasComoNoGitHub(corpo), QTextDocument::MarkdownDialectGitHub);
}
