// Page creators and their table: one creator per page class, registered by
// name (and category) during static initialisation, found by name when a page
// is made. Registration may run on any thread before main; look-ups on the
// main thread. Creators are static objects the table only points at.
#pragma once

#include <string>

class Page;

class PageCreator {
public:
    virtual ~PageCreator() = default;
    virtual const std::string& getName() const = 0;
    virtual const std::string& getCategory() const = 0;
    // A new page of the creator's class; the caller owns it.
    virtual Page* create() = 0;
    virtual void destroy(Page* page);
};

class PagePrerequisites {
public:
    static constexpr unsigned kMaxCreators = 512;

    // A null creator, a second creator of the same name and category, or a
    // full table stops the program.
    static void _reg(PageCreator* creator);
    static PageCreator* _get(const std::string& name, const std::string& category);
    // The first registered creator of that name.
    static PageCreator* findByName(const std::string& name);
    static void forEach(void (*callback)(PageCreator* creator));
};

// The creator of page class T, registering itself on construction: declare
// one static instance per page class.
template <class T> class PageCreatorOf : public PageCreator {
public:
    explicit PageCreatorOf(std::string name, std::string category = {})
        : mName(std::move(name)), mCategory(std::move(category)) {
        PagePrerequisites::_reg(this);
    }
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return new T(); }

private:
    std::string mName;
    std::string mCategory;
};
