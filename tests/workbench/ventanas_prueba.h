// Some of the program's windows, for a window test that builds the main window
// itself in each case and so cannot take all of them from CrearVentanas.
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class VentanasDePrueba {
public:
    // Creates each window into its global, in the order given.
    template <class... T>
    void Crear(T*&... variables) {
        (ventanas_.emplace_back(variables = new T), ...);
    }
    // Deletes them in the reverse order of their creation.
    void Destruir() {
        while (!ventanas_.empty()) ventanas_.pop_back();
    }

private:
    std::vector<std::unique_ptr<QWidget>> ventanas_;
};
