#pragma once

#include "TFrameDeArquivos.h"

class TFrameInstaladores : public TFrameDeArquivos {
    Q_OBJECT
public:
    explicit TFrameInstaladores(QWidget* parent = nullptr);
};
