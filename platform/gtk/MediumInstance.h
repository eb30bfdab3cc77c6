#pragma once

#include <functional>
#include <string>

// One menu per medium: a second start on the same medium, by the same user on the same
// display, while its menu is open hands its request to that menu, which comes to the front,
// instead of opening a second, identical window. The open menu listens on an abstract Unix
// socket named after the user, the display and the medium's folder: nothing is written
// anywhere (the medium may be read-only, and a name in the abstract namespace goes with the
// process), and no session bus is needed. Only processes of the same user are answered, and
// only a menu of the same user is handed a start.
class MediumInstance {
public:
    // Hands the request to the menu open on this medium and display; true once that menu
    // has answered. False where none is open, or where it does not answer in time.
    static bool HandToOpenMenu(const std::string& request);

    // Listens for later starts of the same medium: `present` receives each one's request on
    // the main loop. Nothing listens where another process already holds the name.
    explicit MediumInstance(std::function<void(const std::string&)> present);
    ~MediumInstance();
    MediumInstance(const MediumInstance&) = delete;
    MediumInstance& operator=(const MediumInstance&) = delete;

private:
    static int OnConnection(int descriptor, unsigned condition, void* data);
    static int OnRequest(int descriptor, unsigned condition, void* data);

    std::function<void(const std::string&)> present_;
    int listening_ = -1;
    unsigned source_ = 0;
};
