#pragma once

// A transfer that waits: a rail-mount node whose settings and port records
// changed is sent over the window's fake link, and the transfer stays in
// its wait before the port packet until the test moves the fake clock.
// The window must be built over a FakeArtNetLink.

#include "mainframeaccess.h"

#include "model/devices/products.h"
#include "sim/fakeartnetlink.h"

namespace RunningTransfer {

// Adds the node to the list with its edited, marked copy; returns the copy.
inline Device *add(MainFrame &f, const QString &ip = QStringLiteral("127.0.13.2"))
{
    auto *node = new QuennicRM;
    node->setProduct_type(QStringLiteral("OemZunTrelvonet"));
    node->setShortname(QStringLiteral("Rail"));
    node->setIP(ip);
    node->setMAC(QStringLiteral("02:00:00:00:13:") + ip.section(QLatin1Char('.'), 3));
    node->setFirmware_vers(2.05f);
    node->setQuvReply_decoded(1);
    node->setQnrm_decoded(1);
    {
        auto locked = MainFrameAccess::deviceList(f).lock();
        locked.append(node);
    }
    Device *copy = f.getEditableCopy(node);
    auto *rail = qobject_cast<QuennicRM *>(copy);
    rail->setSyslog_port(600);
    rail->getPortConfig().at(0)->setTX_Uni(77);
    f.session().editSession().mark(MainFrameAccess::handleOf(f, copy), EditSession::Edit::Settings);
    return copy;
}

// Adds the node and starts its transfer; returns its copy.
inline Device *start(MainFrame &f, const QString &ip = QStringLiteral("127.0.13.2"))
{
    Device *copy = add(f, ip);
    f.sendDeviceConfig({MainFrameAccess::handleOf(f, copy)});
    return copy;
}

// Moves the clock past the wait: the port packet goes, the transfer ends.
inline void finish(MainFrame &f, FakeArtNetLink &link)
{
    link.advance(f.session().transfer().waits().ports);
}

} // namespace RunningTransfer
