#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// A rounded rectangle (or a rounded square centred in its area) with an optional fill and
// an optional 1-pixel outline.
class TShape : public QWidget {
    Q_OBJECT
public:
    enum class TForma { RetanguloArredondado, QuadradoArredondado };

    TShape(const QString& nome, TForma forma, QWidget* parent);

    // nullopt leaves that part out, as a clear brush or pen would.
    void DefinirCores(std::optional<QColor> preenchimento, std::optional<QColor> contorno);
    std::optional<QColor> Preenchimento() const { return FPreenchimento; }
    std::optional<QColor> Contorno() const { return FContorno; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    TForma FForma;
    std::optional<QColor> FPreenchimento = QColor(255, 255, 255);
    std::optional<QColor> FContorno = QColor(0, 0, 0);
};
