#pragma once
// The record behind a row of a list the user may sort on screen: the first
// column of each row keeps, under kIndiceLinha, the index of its record in
// the list as read.
#include <QAbstractItemModel>
#include <QModelIndex>
#include <optional>
#include <vector>

namespace vestra::ui {

constexpr int kIndiceLinha = Qt::UserRole + 1;

// The record of row `linha` (a cell of any column), or nothing when the row
// is not valid or names no record of `lista`.
template <class T>
std::optional<T> registroDaLinha(const QAbstractItemModel* modelo, const QModelIndex& linha, const std::vector<T>& lista)
{
    if (!linha.isValid())
        return std::nullopt;
    const int i = modelo->index(linha.row(), 0).data(kIndiceLinha).toInt();
    if (i < 0 || i >= int(lista.size()))
        return std::nullopt;
    return lista[size_t(i)];
}

} // namespace vestra::ui
