/*
 * Checks that release notes are shown as formatted text with no raw Markdown, HTML comments or CR,
 * that a link is reported through LinkClicado only on a real click and only for https, and that no
 * image is ever loaded. The helpers find a phrase in the rendered document and turn its position
 * into a widget point, so the link test can click on the text itself.
 */
#include "tests/support/TPastaTemporaria.h"
#include "view/componentes/TNotasDaVersao.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

namespace {

// As publishers write them on GitHub: CRLF, a heading, bold, a table, a list, a comment meant
// for no reader, a link.
const QString kNotas = QStringLiteral(
    "## Tervalo 2.0.0\r\n"
    "\r\n"
    "**Atenção:** faça a cópia de segurança antes.\r\n"
    "<!-- nota interna: não publicar -->\r\n"
    "\r\n"
    "| Módulo | Versão |\r\n"
    "|---|---|\r\n"
    "| Fiscal | 4.1 |\r\n"
    "\r\n"
    "- Corrige a impressão\r\n"
    "- Novo relatório\r\n"
    "\r\n"
    "Detalhes em [notas completas](https://example.com/notas).\r\n");

// Where in the widget the text at posicao is drawn.
QPoint PontoDoTexto(TNotasDaVersao& notas, int posicao) {
    // The rectangle of a cursor marks the boundary before the character at posicao; moving 2 px
    // right from its centre puts the click over that character, so it hits the link rather than
    // the gap before it.
    QTextCursor cursor(notas.document());
    cursor.setPosition(posicao);
    return notas.cursorRect(cursor).center() + QPoint(2, 0);
}

int PosicaoDe(TNotasDaVersao& notas, const QString& texto) {
    // Gives the start of the first match, so a phrase that also occurs inside another one is found
    // where it appears first.
    return notas.document()->find(texto).selectionStart();
}

}  // namespace

class TNotasDaVersaoTest : public QObject {
    Q_OBJECT

private slots:
    void MarkdownDoGitHubSemMarcasNemComentario() {
        TNotasDaVersao notas;
        notas.MostrarNotas(kNotas);
        const QString texto = notas.toPlainText();
        // The heading must open the text as its own line, with its "##" gone.
        QVERIFY2(texto.startsWith("Tervalo 2.0.0\n"), qPrintable(texto));
        // Each raw marker must be gone: "|" covers the table's pipes, "](" the link syntax, "\r"
        // the CRLF line ends.
        for (const char* cru : {"##", "**", "|", "<!--", "nota interna", "](", "\r"}) {
            QVERIFY2(!texto.contains(cru), cru);
        }
        QVERIFY(texto.contains("Atenção: faça a cópia"));
        QVERIFY(texto.contains("Fiscal"));
        // The first block is the heading, and "##" must give it level 2.
        QCOMPARE(notas.document()->begin().blockFormat().headingLevel(), 2);
        const QTextCursor negrito = notas.document()->find("Atenção:");
        // With a selection, charFormat reads the format at its end, which is still inside the bold
        // run.
        QCOMPARE(QTextCursor(negrito).charFormat().fontWeight(), int(QFont::Bold));
        QTextCursor link = notas.document()->find("notas completas");
        QCOMPARE(link.charFormat().anchorHref(), QString("https://example.com/notas"));
    }

    void TextoSimplesMantemSuasLinhas() {
        TNotasDaVersao notas;
        // The text mixes CRLF and LF, has single line breaks and a code fence with nothing after
        // it.
        notas.MostrarNotas("Correções:\r\nimpressora fiscal\ntabela de preços\n\n```\nx\ny\n```");
        // Single breaks stay separate lines instead of joining into one paragraph, the blank line
        // and the fence markers vanish, and the fenced lines are kept.
        QCOMPARE(notas.toPlainText(),
                 QString("Correções:\nimpressora fiscal\ntabela de preços\nx\ny"));
    }

    void LinkAbreSoComCliqueESoHttps() {
        TNotasDaVersao notas;
        // Wide enough that all three links lie on one visible line, so each can be clicked.
        notas.resize(600, 200);
        notas.MostrarNotas(
            "[seguro](https://example.com/a) [inseguro](http://example.com/b) "
            "[arquivo](file:///etc/hosts)");
        notas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notas));
        QSignalSpy pedidos(&notas, &TNotasDaVersao::LinkClicado);
        // Merely showing links must emit nothing.
        QCOMPARE(pedidos.count(), 0);
        // "seguro" is searched last but found at the first link, because that link precedes
        // "inseguro" in the text.
        for (const char* texto : {"inseguro", "arquivo", "seguro"}) {
            QTest::mouseClick(notas.viewport(), Qt::LeftButton, {},
                              PontoDoTexto(notas, PosicaoDe(notas, texto)));
        }
        // Of the three clicks, only the https link gets through; http and file links are dropped.
        QCOMPARE(pedidos.count(), 1);
        QCOMPARE(pedidos.front().front().toUrl(), QUrl("https://example.com/a"));
    }

    void NenhumaImagemECarregada() {
        TPastaTemporaria pasta("korvane-notas");
        const QString imagem = QString::fromStdString((pasta.Caminho() / "x.png").string());
        // A real 4×4 image on disk, so loading it would succeed if anything tried.
        QImage(4, 4, QImage::Format_RGB32).save(imagem);
        const QString endereco = QUrl::fromLocalFile(imagem).toString();
        // What a plain text browser does with the same notes.
        QTextBrowser comum;
        // Baseline: a stock QTextBrowser does load the local image, so the null result checked
        // below proves something.
        comum.setMarkdown("![logo](" + endereco + ")");
        QVERIFY(!comum.document()
                     ->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(imagem))
                     .isNull());

        TNotasDaVersao notas;
        // Both the Markdown image and an HTML img tag point at the same file.
        notas.MostrarNotas("![logo](" + endereco + ") <img src=\"" + endereco + "\">");
        QVERIFY(notas.document()
                    ->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(imagem))
                    .isNull());
    }
};

QTEST_MAIN(TNotasDaVersaoTest)
#include "TNotasDaVersaoTest.moc"
