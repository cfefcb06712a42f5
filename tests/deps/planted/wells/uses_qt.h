#pragma once
// forbidden: qt
#include <QImage>
