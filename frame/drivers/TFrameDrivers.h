#pragma once

#include "TFrameDeArquivos.h"

class TFrameDrivers : public TFrameDeArquivos {
    Q_OBJECT
public:
    explicit TFrameDrivers(QWidget* parent = nullptr);
};
