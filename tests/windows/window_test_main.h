#pragma once

#include <QObject>

// Each window test executable defines this: the test object that QTest runs under the real
// application object.
QObject* CreateWindowTest();
