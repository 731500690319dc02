/*
 * Declares the driver checkbox frame, built entirely in its constructor.
 */
#pragma once

#include "frame/TFrameDeArquivos.h"

class TFrameDrivers : public TFrameDeArquivos {
    Q_OBJECT
public:
    explicit TFrameDrivers(QWidget* parent = nullptr);
};
