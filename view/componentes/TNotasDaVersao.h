#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>

// A release's notes, which the publisher writes in GitHub's Markdown: rendered, never loading
// an image or any other resource (remote or local), links passed on only when clicked and
// only for https. A plain-text body reads as before: each line break makes a line, as GitHub
// itself shows release notes.
class TNotasDaVersao : public QTextBrowser {
    Q_OBJECT
public:
    explicit TNotasDaVersao(QWidget* parent = nullptr);

    void MostrarNotas(const QString& corpo);

signals:
    // An https link was clicked; the window opens it.
    void LinkClicado(const QUrl& url);
};

// The body with every line break inside a paragraph made a hard one (fenced code left alone).
QString QuebrasComoNoGitHub(QString corpo);
