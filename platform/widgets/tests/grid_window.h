// platform/widgets/tests/grid_window.h
#pragma once

#include "platform/widgets/header.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

// A window with a header over a grid and an edit to leave the grid for.
template <class Grid>
class GridWindow {
public:
    GridWindow() {
        layout = new QVBoxLayout(&window);
        layout->setSpacing(0);
        header = new TMHeader(&window);
        grid = new Grid(&window);
        grid->setObjectName("GrDane");
        grid->SetHeader(header);
        header->SetFocusControl(grid);
        other = new QLineEdit(&window);
        other->setObjectName("EdZa");
        layout->addWidget(header);
        layout->addWidget(grid);
        layout->addWidget(other);
    }

    QWidget window;
    QVBoxLayout* layout;
    TMHeader* header;
    Grid* grid;
    QLineEdit* other;
};
