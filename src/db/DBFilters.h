// Filters narrow a list of records in place. A caller runs PreFilter, Filter and PostFilter in that order.
#pragma once

#include "db/DBItem.h"

#include <algorithm>

namespace Orvo::Velmora {

template<class T>
class IDBFilter {
public:
    virtual ~IDBFilter() = default;

    virtual void PreFilter(std::vector<Asset<T>>& list) = 0;
    virtual void Filter(std::vector<Asset<T>>& list) = 0;
    virtual void PostFilter(std::vector<Asset<T>>& list) = 0;
};

template<class T>
class DBBaseFilter : public IDBFilter<T> {
public:
    void PreFilter(std::vector<Asset<T>>&) override {}
    void Filter(std::vector<Asset<T>>&) override {}
    void PostFilter(std::vector<Asset<T>>&) override {}
};

/// Keeps the elements whose value is one of `Values`.
template<class TItem, class TValue>
class DBValueFilter : public DBBaseFilter<TItem> {
public:
    virtual TValue GetElementValue(const TItem& element) const = 0;

    void Filter(std::vector<Asset<TItem>>& list) override {
        std::erase_if(list, [this](const Asset<TItem>& element) {
            return std::ranges::find(Values, GetElementValue(*element)) == Values.end();
        });
    }

    std::vector<TValue> Values;
};

template<class T>
class DBObjectIdFilter : public DBValueFilter<T, ObjectId> {
public:
    ObjectId GetElementValue(const T& element) const override { return element.Id; }
};

} // namespace Orvo::Velmora
