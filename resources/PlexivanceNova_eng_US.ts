<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>AdvancedDimConfig</name>
    <message>
        <source>aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Dimmerparameter</source>
        <translation>Dimmerparameters</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Maximalstrom L2</source>
        <translation>Maximum current L2</translation>
    </message>
    <message>
        <source>Maximalstrom L1</source>
        <translation>Maximum current L1</translation>
    </message>
    <message>
        <source>Maximalstrom L3</source>
        <translation>Maximum current L3</translation>
    </message>
    <message>
        <source>Maximalstrom</source>
        <translation>Maximum current</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Anpassung des Dimmers an den Nulldurchgang des lokalen Netzes&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Adjusting the dimmer to the zero crossing of the local power grid&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>SyncTime</source>
        <translation>SyncTime</translation>
    </message>
    <message>
        <source>Nominalspannung</source>
        <translation>Nominal voltage</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Anpassung des Dimmers an Störsignale des lokalen Netzes&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Adjusting the dimmer to possible interferences of the local power grid&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>JitterTime</source>
        <translation>JitterTime</translation>
    </message>
    <message>
        <source>Lüftersteuerung </source>
        <translation>Fan speed </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Kontrolle der Netzfrequenz der Spannungsversorgung (kann Flackern von Lampen vermindern)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Checking the frequency of the power supply (can reduce flickering effects)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Frequenznachregelung</source>
        <translation>Frequency adjust</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AdvancedEthernetConfig</name>
    <message>
        <source>Erweiterte Ethernet-Eigenschaften</source>
        <translation>Advanced Ethernet-configuration</translation>
    </message>
    <message>
        <source>Ethernet Geschwindigkeit</source>
        <translation>Ethernet speed</translation>
    </message>
    <message>
        <source>Netzwerkprotokoll</source>
        <translation>Network-protocol</translation>
    </message>
    <message>
        <source>Sendeprotokoll</source>
        <translation>Protocol send</translation>
    </message>
    <message>
        <source>Empfangsprotokoll</source>
        <translation>Protocol read</translation>
    </message>
    <message>
        <source>Remote Timeout</source>
        <translation>Remote Timeout</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;IPv4-Adresse für die Nebenpultkopplung &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;IPv4-address for slave console coupling &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Remote IP</source>
        <translation>Remote IP</translation>
    </message>
    <message>
        <source>Remoteprotokoll</source>
        <translation>Remote-protocol</translation>
    </message>
    <message>
        <source>Bytelänge</source>
        <translation>Byte-length</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Anzahl der gesendeten DMX-Kreise im Universe&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Number of sent DMX-channels in a universe&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>RDM over Ethernet</source>
        <translation>RDM over Ethernet</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;IPv4-Adresse des RDMNet-Brokers mit dem kommuniziert werden soll&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;IPv4-address of the RDMNet-Broker which should be used for communication&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Broker IP</source>
        <translation>Broker IP</translation>
    </message>
    <message>
        <source>Broker</source>
        <translation>Broker</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Broker Konfigurationsmodus: direkt über IPv4-Adresse und Port oder dynamisch per DNS-Adresse&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Broker configurationmode: directly through IPv4-address and port or dynamically via DNS-address&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;RDMNet Scope zum Zuordnen der Responder in Bereiche (64 Zeichen)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;RDMNet Scope which assigns Responder to sections (64 characters)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Scope</translation>
    </message>
    <message>
        <source>Hinweis: Um RDMNet vollständig zu nutzen, muss Folgendes eingestellt werden:
Broker (mDNS oder IP/Port), Incremental Discovery, RDM + Discovery am DMX-Port</source>
        <translation>Hint: In order for RDMNet to be fully functional, the following settings have to be made:
Broker (mDNS or IP/Port), Incremental Discovery, RDM + Discovery for the DMX-Port</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Aktiviert Telnet-Protokoll für Log-Meldungen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Activate Telnet protocol for Log-Messages&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Telnet</source>
        <translation>Telnet</translation>
    </message>
    <message>
        <source>Art-Net</source>
        <translation>Art-Net</translation>
    </message>
    <message>
        <source>Sende Art-Net als Broadcast</source>
        <translation>Send Art-Net as Broadcast</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Verwendung des Art-Net4-Protokolls&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Use Art-Net4-Protocol&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Art-Net 4</source>
        <translation>Art-Net 4</translation>
    </message>
    <message>
        <source>Artnet 2 IP</source>
        <translation>Artnet 2 IP</translation>
    </message>
    <message>
        <source>Artnet 3 Netzwerk</source>
        <translation>Art-Net 3 Network</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Verwendet statt sACN Release das sACN Draft Protokoll&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Use sACN Draft protocol instead of sACN Release&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Sende sACN Draft</source>
        <translation>send sACN Draft</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Empfangschecksumme</source>
        <translation>Checksum read</translation>
    </message>
    <message>
        <source>Sendechecksumme</source>
        <translation>Checksum send</translation>
    </message>
    <message>
        <source>DNS Service Discovery</source>
        <translation>DNS Service Discovery</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Netzwerkpakete mit Priority per Channel Format akzeptieren oder ignorieren&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Accept or ignore network packets containing priority per channel data&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Kanal Prioritäten</source>
        <translation>Channel Priority</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>manuell</source>
        <translation>manual</translation>
    </message>
    <message>
        <source> (Bei CX immer an)</source>
        <translation> (always on for CX)</translation>
    </message>
    <message>
        <source> (Gerät meldet Telnet aus)</source>
        <translation> (device reports Telnet off)</translation>
    </message>
    <message>
        <source>Scope „%1“ nicht übernommen: die Geräte nehmen nur Kleinbuchstaben, Ziffern und Bindestriche an, am Ende mindestens zwei Buchstaben (wie „default“). Es bleibt „%2“.</source>
        <translation>Scope “%1” not taken: the devices accept only lower-case letters, digits and hyphens, ending in at least two letters (such as “default”). “%2” stays.</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>AdvancedRMPortconfig</name>
    <message>
        <source>aus</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Erweiterte Portkonfiguration RM</source>
        <translation>Advanced Portconfiguration RM</translation>
    </message>
    <message>
        <source>Portkonfiguration</source>
        <translation>Portconfiguration</translation>
    </message>
    <message>
        <source>LTP/HTP</source>
        <translation>LTP/HTP</translation>
    </message>
    <message>
        <source>RDM</source>
        <translation>RDM</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Anzahl der DMX-Werte die innerhalb eines Datenpaketes gesendet werden (Standardmäßig 512).&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Number of DMX-values that are transmitted in a single datapacket (default 512).&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Sendeprotokoll-Länge</source>
        <translation>Protocol send length</translation>
    </message>
    <message>
        <source>RDM Discovery</source>
        <translation>RDM Discovery</translation>
    </message>
    <message>
        <source>Breaklänge</source>
        <translation>Break length</translation>
    </message>
    <message>
        <source>MAB Länge</source>
        <translation>MAB Length</translation>
    </message>
    <message>
        <source>MBB Länge</source>
        <translation>MBB Length</translation>
    </message>
    <message>
        <source>Protokollstretching (MBSL)</source>
        <translation>Protocol-stretching (MBSL)</translation>
    </message>
    <message>
        <source>TX Modus</source>
        <translation>TX Mode</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;DMX Timeout OUT&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;DMX Timeout OUT&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>TX Universe</source>
        <translation>TX Universe</translation>
    </message>
    <message>
        <source>DMX Timeout IN</source>
        <translation>DMX Timeout IN</translation>
    </message>
    <message>
        <source>TX Priority</source>
        <translation>TX Priority</translation>
    </message>
    <message>
        <source>RX Universe</source>
        <translation>RX Universe</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>Port 1</source>
        <translation>Port 1</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Patchliste bearbeiten&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Edit Patchlist&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Port 2</source>
        <translation>Port 2</translation>
    </message>
    <message>
        <source>Port 3</source>
        <translation>Port 3</translation>
    </message>
    <message>
        <source>Port 4</source>
        <translation>Port 4</translation>
    </message>
    <message>
        <source>Port 5</source>
        <translation>Port 5</translation>
    </message>
    <message>
        <source>Port 6</source>
        <translation>Port 6</translation>
    </message>
    <message>
        <source>Port 7</source>
        <translation>Port 7</translation>
    </message>
    <message>
        <source>Port 8</source>
        <translation>Port 8</translation>
    </message>
    <message>
        <source>Port 9</source>
        <translation>Port 9</translation>
    </message>
    <message>
        <source>Port 10</source>
        <translation>Port 10</translation>
    </message>
    <message>
        <source>Port 11</source>
        <translation>Port 11</translation>
    </message>
    <message>
        <source>Port 12</source>
        <translation>Port 12</translation>
    </message>
    <message>
        <source>Port 13</source>
        <translation>Port 13</translation>
    </message>
    <message>
        <source>Ethernet 1</source>
        <translation>Ethernet 1</translation>
    </message>
    <message>
        <source>Universes</source>
        <translation>Universes</translation>
    </message>
    <message>
        <source>Ethernet 2</source>
        <translation>Ethernet 2</translation>
    </message>
    <message>
        <source>Ethernet 3</source>
        <translation>Ethernet 3</translation>
    </message>
    <message>
        <source>Universe Merge</source>
        <translation>Universe Merge</translation>
    </message>
    <message>
        <source>DMX Merge</source>
        <translation>DMX Merge</translation>
    </message>
    <message>
        <source>Vergeben: 0
Frei: 32</source>
        <translation>Assigned: 0
Free: 32</translation>
    </message>
    <message>
        <source>Universe 1</source>
        <translation>Universe 1</translation>
    </message>
    <message>
        <source>Universe 2</source>
        <translation>Universe 2</translation>
    </message>
    <message>
        <source>Universe 3</source>
        <translation>Universe 3</translation>
    </message>
    <message>
        <source>Universe 4</source>
        <translation>Universe 4</translation>
    </message>
    <message>
        <source>Universe 5</source>
        <translation>Universe 5</translation>
    </message>
    <message>
        <source>Universe 6</source>
        <translation>Universe 6</translation>
    </message>
    <message>
        <source>Universe 7</source>
        <translation>Universe 7</translation>
    </message>
    <message>
        <source>Universe 8</source>
        <translation>Universe 8</translation>
    </message>
    <message>
        <source>Universe 9</source>
        <translation>Universe 9</translation>
    </message>
    <message>
        <source>Universe 10</source>
        <translation>Universe 10</translation>
    </message>
    <message>
        <source>Universe 11</source>
        <translation>Universe 11</translation>
    </message>
    <message>
        <source>Universe 12</source>
        <translation>Universe 12</translation>
    </message>
    <message>
        <source>Universe 13</source>
        <translation>Universe 13</translation>
    </message>
    <message>
        <source>Universe 14</source>
        <translation>Universe 14</translation>
    </message>
    <message>
        <source>Universe 15</source>
        <translation>Universe 15</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Erweiterte Portkonfiguration für Port </source>
        <translation>Advanced Portconfiguration for Port </translation>
    </message>
    <message>
        <source>Erweiterte Portkonfiguration für Port OUT </source>
        <translation>Advanced Portconfiguration for Port OUT </translation>
    </message>
    <message>
        <source>Erweiterte Portkonfiguration für Port IN </source>
        <translation>Advanced Portconfiguration for Port IN </translation>
    </message>
    <message>
        <source>Universe existiert bereits</source>
        <translation>Universe already exists</translation>
    </message>
    <message>
        <source>Das angegebene Universe ist bereits an einer anderen Stelle eingetragen.</source>
        <translation>The specified Universe already exists in this port.</translation>
    </message>
    <message>
        <source>Zu viele Universes</source>
        <translation>Too many universes</translation>
    </message>
    <message>
        <source>Merge-Universes mit dieser Firmware nicht einstellbar</source>
        <translation>Merge universes cannot be changed with this firmware</translation>
    </message>
    <message>
        <source>Es können für das gesamte Gerät nicht mehr als 32 verschiedene Universe Adressen festgelegt werden.</source>
        <translation>Only 32 different universe addresses can be assigned for this device.</translation>
    </message>
    <message>
        <source>Rangierung</source>
        <translation>Patching</translation>
    </message>
    <message>
        <source>Vergeben: </source>
        <translation>Assigned: </translation>
    </message>
    <message>
        <source>
Frei: </source>
        <translation>
Free: </translation>
    </message>
    <message>
        <source>Vergebene Universes: </source>
        <translation>Assigned Universes: </translation>
    </message>
    <message>
        <source>Vergebene Universes:</source>
        <translation>Assigned Universes:</translation>
    </message>
    <message>
        <source>Modus %1</source>
        <translation>Mode %1</translation>
    </message>
</context>
<context>
    <name>ArtNet</name>
    <message>
        <source>Standort</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Langname</source>
        <translation>Long name</translation>
    </message>
    <message>
        <source>Kurzname</source>
        <translation>Short name</translation>
    </message>
    <message>
        <source>„%1“ kann ein Name nicht tragen: nur Zeichen ohne Umlaute, ß und Sonderzeichen wie € (ASCII).</source>
        <translation>“%1” cannot be part of a name: only characters without umlauts, ß and special characters such as € (ASCII).</translation>
    </message>
    <message>
        <source>„#$“ kann ein Name nicht tragen: das Gerät trennt damit Langname und Standort.</source>
        <translation>“#$” cannot be part of a name: the device separates long name and location with it.</translation>
    </message>
</context>
<context>
    <name>AttributeWords</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: „%2“ aus der Datei liegt nicht zwischen %3 und %4</source>
        <translation>%1: “%2” from the file is not between %3 and %4</translation>
    </message>
    <message>
        <source>%1: „%2“ aus der Datei liegt zwischen den Stufen %3 % und %4 %</source>
        <translation>%1: “%2” from the file lies between the steps %3 % and %4 %</translation>
    </message>
    <message>
        <source>%1: die PIN aus der Datei ist keine PIN, die das Gerät hält</source>
        <translation>%1: the PIN from the file is not a PIN the device holds</translation>
    </message>
    <message>
        <source>%1: „%2“ aus der Datei ist kein Filter dieses Geräts</source>
        <translation>%1: “%2” from the file is not a filter of this device</translation>
    </message>
    <message>
        <source>%1: „%2“ aus der Datei ist keiner der Werte %3</source>
        <translation>%1: “%2” from the file is none of the values %3</translation>
    </message>
    <message>
        <source>%1: „%2“ aus der Datei setzt andere Bits als %3</source>
        <translation>%1: “%2” from the file sets bits other than %3</translation>
    </message>
    <message>
        <source>%1: „%2“ aus der Datei setzt kein Bedienelement dieses Geräts</source>
        <translation>%1: no control of this device sets “%2” from the file</translation>
    </message>
    <message>
        <source>%1: „%2“ aus der Datei ist keine gültige Zahl</source>
        <translation>%1: “%2” from the file is not a valid number</translation>
    </message>
    <message>
        <source>%1; die PIN des Geräts bleibt.</source>
        <translation>%1; the device keeps its PIN.</translation>
    </message>
    <message>
        <source>%1; es bleibt bei %2.</source>
        <translation>%1; it stays at %2.</translation>
    </message>
    <message>
        <source>%1; es gilt die PIN, die das Gerät meldet.</source>
        <translation>%1; the PIN the device reports applies.</translation>
    </message>
    <message>
        <source>%1; es gilt der Wert, den das Gerät meldet.</source>
        <translation>%1; the value the device reports applies.</translation>
    </message>
</context>
<context>
    <name>BufferPage</name>
    <message>
        <source>„%1“ nicht übernommen: das Feld nimmt %2 bis %3 oder den gezeigten Wert %4.</source>
        <translation>“%1” not taken: the field takes %2 to %3 or the value it shows, %4.</translation>
    </message>
    <message>
        <source>„%1“ nicht übernommen: das Feld nimmt %2 bis %3.</source>
        <translation>“%1” not taken: the field takes %2 to %3.</translation>
    </message>
</context>
<context>
    <name>BusSettingsPacket</name>
    <message>
        <source>Busdaten nicht vollständig gemeldet</source>
        <translation>bus data not fully reported</translation>
    </message>
    <message>
        <source>Anzahl der Parametersätze oder Teilnehmer passt nicht</source>
        <translation>the number of parameter sets or bus devices does not match</translation>
    </message>
    <message>
        <source>Parametersatz</source>
        <translation>Parameter set</translation>
    </message>
    <message>
        <source>Parameterset %1</source>
        <translation>Parameter set %1</translation>
    </message>
    <message>
        <source>Gerät %1</source>
        <translation>Device %1</translation>
    </message>
</context>
<context>
    <name>CodeTables</name>
    <message>
        <source>Datenaustausch</source>
        <translation>Data exchange</translation>
    </message>
    <message>
        <source>nicht existent</source>
        <translation>not existent</translation>
    </message>
    <message>
        <source>nicht bereit</source>
        <translation>not ready</translation>
    </message>
    <message>
        <source>Konfigurationsfehler</source>
        <translation>Configuration error</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Parameterfehler</source>
        <translation>Parameter error</translation>
    </message>
</context>
<context>
    <name>CompareController</name>
    <message>
        <source>An der Adresse %1 antwortet ein anderes Gerät (MAC %2) als das, von dem die Referenz stammt (MAC %3).</source>
        <translation>Another device (MAC %2) answers at the address %1 than the one the reference came from (MAC %3).</translation>
    </message>
</context>
<context>
    <name>CompareView</name>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Standort</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Kurzname</source>
        <translation>Shortname</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Revision</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Protokoll</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>IPmode</source>
        <translation>IPmode</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Senderate</source>
        <translation>Transmit rate</translation>
    </message>
    <message>
        <source>Bytelänge</source>
        <translation>Byte-length</translation>
    </message>
    <message>
        <source>Artnet3</source>
        <translation>Artnet3</translation>
    </message>
    <message>
        <source>Subnetz</source>
        <translation>Subnet</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Domain</translation>
    </message>
    <message>
        <source>mDNS</source>
        <translation>mDNS</translation>
    </message>
    <message>
        <source>Telnet</source>
        <translation>Telnet</translation>
    </message>
    <message>
        <source>ArtnetBroadcast</source>
        <translation>ArtnetBroadcast</translation>
    </message>
    <message>
        <source>ACNDraft</source>
        <translation>ACNDraft</translation>
    </message>
    <message>
        <source>Artnet4</source>
        <translation>Artnet4</translation>
    </message>
    <message>
        <source>ArtnetRemote</source>
        <translation>ArtnetRemote</translation>
    </message>
    <message>
        <source>ChecksumTx/Rx</source>
        <translation>ChecksumTx/Rx</translation>
    </message>
    <message>
        <source>Ethspeed</source>
        <translation>Ethspeed</translation>
    </message>
    <message>
        <source>MenüTimeout</source>
        <translation>MenuTimeout</translation>
    </message>
    <message>
        <source>ScreenTimeout</source>
        <translation>ScreenTimeout</translation>
    </message>
    <message>
        <source>Screenevents</source>
        <translation>Screenevents</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>LogPriorität</source>
        <translation>LogPriority</translation>
    </message>
    <message>
        <source>LogZiel</source>
        <translation>LogTarget</translation>
    </message>
    <message>
        <source>LogQuellen</source>
        <translation>LogSources</translation>
    </message>
    <message>
        <source>SyslogIP</source>
        <translation>SyslogIP</translation>
    </message>
    <message>
        <source>SyslogPort</source>
        <translation>SyslogPort</translation>
    </message>
    <message>
        <source>Brokermode</source>
        <translation>Brokermode</translation>
    </message>
    <message>
        <source>BrokerIP</source>
        <translation>BrokerIP</translation>
    </message>
    <message>
        <source>BrokerPort</source>
        <translation>BrokerPort</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Scope</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>INPorts</source>
        <translation>INPorts</translation>
    </message>
    <message>
        <source>OUTPorts</source>
        <translation>OUTPorts</translation>
    </message>
    <message>
        <source>Break</source>
        <translation>Break</translation>
    </message>
    <message>
        <source>MAB</source>
        <translation>MAB</translation>
    </message>
    <message>
        <source>DMX-Länge</source>
        <translation>DMX length</translation>
    </message>
    <message>
        <source>DMX-Frames</source>
        <translation>DMX frames</translation>
    </message>
    <message>
        <source>FrontLED</source>
        <translation>FrontLED</translation>
    </message>
    <message>
        <source>StandardScreen</source>
        <translation>DefaultScreen</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Warntemp.</source>
        <translation>Warning temp.</translation>
    </message>
    <message>
        <source>Abschalttemp.</source>
        <translation>Shutdown temp.</translation>
    </message>
    <message>
        <source>ÜberlastAbschaltzeit</source>
        <translation>OverloadShutdownTime</translation>
    </message>
    <message>
        <source>InputSpannung 1</source>
        <translation>InputVoltage 1</translation>
    </message>
    <message>
        <source>InputSpannung 2</source>
        <translation>InputVoltage 2</translation>
    </message>
    <message>
        <source>PSU1</source>
        <translation>PSU1</translation>
    </message>
    <message>
        <source>PSU2</source>
        <translation>PSU2</translation>
    </message>
    <message>
        <source>PSU3</source>
        <translation>PSU3</translation>
    </message>
    <message>
        <source>PSU4</source>
        <translation>PSU4</translation>
    </message>
    <message>
        <source>Dimmer (Channel 1)</source>
        <translation>Dimmer (Channel 1)</translation>
    </message>
    <message>
        <source>JoinSettings</source>
        <translation>JoinSettings</translation>
    </message>
    <message>
        <source>JoinDMX</source>
        <translation>JoinDMX</translation>
    </message>
    <message>
        <source>Dimmertyp</source>
        <translation>Dimmer type</translation>
    </message>
    <message>
        <source>Fehlermaske</source>
        <translation>Failure mask</translation>
    </message>
    <message>
        <source>Fehlerinvertierung</source>
        <translation>Failure inversion</translation>
    </message>
    <message>
        <source>SyncTime</source>
        <translation>SyncTime</translation>
    </message>
    <message>
        <source>JitterTime</source>
        <translation>JitterTime</translation>
    </message>
    <message>
        <source>Lüfter</source>
        <translation>Fan</translation>
    </message>
    <message>
        <source>Rangierung</source>
        <translation>Patching</translation>
    </message>
    <message>
        <source>Piepton</source>
        <translation>Beep</translation>
    </message>
    <message>
        <source>Multimerge</source>
        <translation>Multimerge</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>RemoteProtokoll</source>
        <translation>RemoteProtocol</translation>
    </message>
    <message>
        <source>RemoteIP</source>
        <translation>RemoteIP</translation>
    </message>
    <message>
        <source>Profibus-Adresse</source>
        <translation>Profibus address</translation>
    </message>
    <message>
        <source>Puffermodus</source>
        <translation>Buffer mode</translation>
    </message>
    <message>
        <source>SLMode</source>
        <translation>SLMode</translation>
    </message>
    <message>
        <source>Speicherpuffer</source>
        <translation>Save buffer</translation>
    </message>
    <message>
        <source>Ausgabepuffer</source>
        <translation>Output buffer</translation>
    </message>
    <message>
        <source>DimTimeout</source>
        <translation>DimTimeout</translation>
    </message>
    <message>
        <source>DimMode</source>
        <translation>DimMode</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Gerätezahl</source>
        <translation>Device count</translation>
    </message>
    <message>
        <source>Bügelstartadresse</source>
        <translation>Yoke-startaddress</translation>
    </message>
    <message>
        <source>Bewegliche Achsen</source>
        <translation>Moving axes</translation>
    </message>
    <message>
        <source>DMX-Startadresse</source>
        <translation>DMX-startaddress</translation>
    </message>
    <message>
        <source>Anzahl DMX-Adressen</source>
        <translation>Number of DMX addresses</translation>
    </message>
    <message>
        <source>Berechtigungen</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>Puffer-MATrigger</source>
        <translation>Buffer-MATrigger</translation>
    </message>
    <message>
        <source>Triggerchannel-TX/RX</source>
        <translation>Triggerchannel-TX/RX</translation>
    </message>
    <message>
        <source>ProfibusMaster</source>
        <translation>ProfibusMaster</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Gerätetyp</source>
        <translation>Devicetype</translation>
    </message>
    <message>
        <source>Elemente anzeigen</source>
        <translation>Show elements</translation>
    </message>
    <message>
        <source> Uni:</source>
        <translation> Uni:</translation>
    </message>
    <message>
        <source>Datei speichern</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Datei konnte nicht gespeichert werden.</source>
        <translation>File could not be saved.</translation>
    </message>
</context>
<context>
    <name>ConfigReport</name>
    <message>
        <source>Konfiguration %1</source>
        <translation>Configuration %1</translation>
    </message>
    <message>
        <source>Puffer</source>
        <translation>Buffers</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>ConflictDialog</name>
    <message>
        <source>Unterschiede in Konfigurationen</source>
        <translation>Differences in configurations</translation>
    </message>
    <message>
        <source>Konfigurationskonflikt zwischen lokalen Werten und tatsächlichen Werten am Gerät
Wählen Sie den zu verwendenden Stand aus:</source>
        <translation>Configuration conflict between local values and actual values on the device
Choose the state to use:</translation>
    </message>
    <message>
        <source>Konfiguration senden</source>
        <translation>Send configuration</translation>
    </message>
    <message>
        <source>Konfiguration empfangen</source>
        <translation>Receive configuration</translation>
    </message>
    <message>
        <source>Anwenden bei allen Geräten mit Konflikten</source>
        <translation>Apply to all devices with conflicts</translation>
    </message>
    <message>
        <source>Ausführen</source>
        <translation>Execute</translation>
    </message>
    <message>
        <source>Unterschiede bei:</source>
        <translation>Differences in:</translation>
    </message>
</context>
<context>
    <name>CueTransfer</name>
    <message>
        <source>Dateifehler</source>
        <translation>File error</translation>
    </message>
    <message>
        <source>%1 wurde nicht an %2 gesendet.</source>
        <translation>%1 was not sent to %2.</translation>
    </message>
    <message>
        <source>Antwort des Geräts auf %1: %2</source>
        <translation>Reply of the device to %1: %2</translation>
    </message>
    <message>
        <source>Antwort des Geräts: %1</source>
        <translation>Reply of the device: %1</translation>
    </message>
    <message>
        <source>Der Name enthält einen Zeilenumbruch, ein NUL-Zeichen oder einen Ordner und wird nicht gesendet.</source>
        <translation>The name holds a line break, a NUL character or a folder and is not sent.</translation>
    </message>
    <message>
        <source>Die Adresse des Geräts ist keine IPv4-Adresse.</source>
        <translation>The device's address is no IPv4 address.</translation>
    </message>
    <message>
        <source>Keine Verbindung zum Gerät: %1</source>
        <translation>No connection to the device: %1</translation>
    </message>
    <message>
        <source>Keine Verbindung zum Gerät.</source>
        <translation>No connection to the device.</translation>
    </message>
    <message>
        <source>Das Gerät hat nicht rechtzeitig geantwortet.</source>
        <translation>The device did not answer in time.</translation>
    </message>
    <message>
        <source>Die Verbindung zum Gerät ist abgebrochen: %1</source>
        <translation>The connection to the device was lost: %1</translation>
    </message>
    <message>
        <source>Das Gerät hat keine gültige FTP-Antwort gesendet.</source>
        <translation>The device sent no valid FTP reply.</translation>
    </message>
    <message>
        <source>Die Datenverbindung zum Gerät kam nicht zustande: %1</source>
        <translation>The data connection to the device could not be made: %1</translation>
    </message>
    <message>
        <source>Die Datenübertragung ist stehen geblieben.</source>
        <translation>The data transfer stalled.</translation>
    </message>
    <message>
        <source>Die Ursache ist nicht bekannt.</source>
        <translation>The cause is not known.</translation>
    </message>
    <message>
        <source>FTP-Fehler</source>
        <translation>FTP error</translation>
    </message>
    <message>
        <source>Der Ordner %1 auf %2 konnte nicht geöffnet werden.</source>
        <translation>The folder %1 on %2 could not be opened.</translation>
    </message>
    <message>
        <source>%1 von %2 wurde nicht gesichert.</source>
        <translation>%1 from %2 was not saved.</translation>
    </message>
    <message>
        <source>%1 wurde auf %2 nicht gelöscht.</source>
        <translation>%1 was not deleted on %2.</translation>
    </message>
    <message>
        <source>Nicht gesichert: %1.</source>
        <translation>Not saved: %1.</translation>
    </message>
    <message>
        <source>Nicht gesendet: %1.</source>
        <translation>Not sent: %1.</translation>
    </message>
    <message>
        <source>Nicht gelöscht: %1.</source>
        <translation>Not deleted: %1.</translation>
    </message>
    <message>
        <source>TFTP-Fehler</source>
        <translation>TFTP error</translation>
    </message>
    <message>
        <source>Keine Antwort vom Gerät.</source>
        <translation>No answer from the device.</translation>
    </message>
    <message>
        <source>Anfrage konnte nicht gesendet werden.</source>
        <translation>The request could not be sent.</translation>
    </message>
    <message>
        <source>%1 von %2 wurde nicht empfangen.</source>
        <translation>%1 was not received from %2.</translation>
    </message>
    <message>
        <source>%1 von %2 wurden nicht empfangen.</source>
        <translation>%1 were not received from %2.</translation>
    </message>
    <message>
        <source>%1 bis %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Abgelehnt: %1</source>
        <translation>Refused: %1</translation>
    </message>
    <message>
        <source>Fehler %1</source>
        <translation>Error %1</translation>
    </message>
    <message>
        <source>Fehler %1 (%2)</source>
        <translation>Error %1 (%2)</translation>
    </message>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>Zugriff verweigert</source>
        <translation>access violation</translation>
    </message>
    <message>
        <source>Speicher voll</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>Unzulässige TFTP-Operation</source>
        <translation>illegal TFTP operation</translation>
    </message>
    <message>
        <source>Unbekannte Transfer-ID</source>
        <translation>unknown transfer ID</translation>
    </message>
    <message>
        <source>Datei existiert bereits</source>
        <translation>file already exists</translation>
    </message>
    <message>
        <source>Unbekannter Benutzer</source>
        <translation>no such user</translation>
    </message>
    <message>
        <source>Nicht abgerufen: %1.</source>
        <translation>Not fetched: %1.</translation>
    </message>
    <message>
        <source>Nicht abgerufen: %1 bis %2.</source>
        <translation>Not fetched: %1 to %2.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht zum Schreiben geöffnet werden: %2</source>
        <translation>The file %1 could not be opened for writing: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht zum Lesen geöffnet werden: %2</source>
        <translation>The file %1 could not be opened for reading: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht gelesen werden: %2</source>
        <translation>The file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Der Ordner %1 existiert nicht.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 ist kein Ordner.</source>
        <translation>%1 is no folder.</translation>
    </message>
    <message>
        <source>Datei nicht zum Schreiben zu öffnen.</source>
        <translation>File cannot be opened for writing.</translation>
    </message>
    <message>
        <source>Datei nicht zum Lesen zu öffnen.</source>
        <translation>File cannot be opened for reading.</translation>
    </message>
    <message>
        <source>Datei konnte nicht gelesen werden.</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>Datei konnte nicht geschrieben werden.</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>Der Ordner existiert nicht.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>Der Pfad ist kein Ordner.</source>
        <translation>The path is no folder.</translation>
    </message>
    <message>
        <source>In %1 konnte kein Ordner angelegt werden: %2</source>
        <translation>No folder could be made in %1: %2</translation>
    </message>
    <message>
        <source>Ordner konnte nicht angelegt werden.</source>
        <translation>The folder could not be made.</translation>
    </message>
    <message>
        <source>%1 von %2 konnte nicht geladen werden.</source>
        <translation>%1 could not be fetched from %2.</translation>
    </message>
    <message>
        <source>Gesichert: %1.</source>
        <translation>Saved: %1.</translation>
    </message>
    <message>
        <source>Empfangen und gespeichert: %1.</source>
        <translation>Received and saved: %1.</translation>
    </message>
</context>
<context>
    <name>Cues</name>
    <message>
        <source>Datei zu groß</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>Stimmungsspeicher bearbeiten</source>
        <translation>Edit cue memories</translation>
    </message>
    <message>
        <source>Verbinden</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Dateien hochladen</source>
        <translation>Upload files</translation>
    </message>
    <message>
        <source>Dateien sichern</source>
        <translation>Save files</translation>
    </message>
    <message>
        <source>Dateien löschen</source>
        <translation>Delete files</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Dateigröße</source>
        <translation>File size</translation>
    </message>
    <message>
        <source>Dateityp</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Verbindungsaufbau fehlgeschlagen.</source>
        <translation>Connection failed.</translation>
    </message>
    <message>
        <source>Trennen</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Keine Stimmungsspeicher vorhanden.</source>
        <translation>No cue memories available.</translation>
    </message>
    <message>
        <source>Fehler beim Öffnen der Datei</source>
        <translation>Error opening the file</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht richtig vom Zielsystem geladen werden. Bitte erneut versuchen.</source>
        <translation>The file could not be loaded correctly from the target system. Please try again.</translation>
    </message>
    <message>
        <source>Stimmungsspeicher Ansicht</source>
        <translation>Cue memory view</translation>
    </message>
    <message>
        <source>Cue Time In: %1s / Time Out: %2s</source>
        <translation>Cue Time In: %1s / Time Out: %2s</translation>
    </message>
    <message>
        <source>Datei speichern</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Dateien speichern</source>
        <translation>Save files</translation>
    </message>
    <message>
        <source>Datei auswählen</source>
        <translation>Select file</translation>
    </message>
    <message>
        <source>Binary File (*.bin)</source>
        <translation>Binary File (*.bin)</translation>
    </message>
    <message>
        <source>Keine Cue-Datei</source>
        <translation>No cue file</translation>
    </message>
    <message>
        <source>Die gewählte Datei hat nicht das Format einer Brontel Stimmung.</source>
        <translation>The selected file does not have the format of a Brontel cue.</translation>
    </message>
    <message>
        <source>Eine oder mehrere Dateien haben nicht das Format einer Brontel Stimmung.</source>
        <translation>One or more files do not have the format of a Brontel cue.</translation>
    </message>
    <message>
        <source>Stimmungsspeicher-Datei löschen</source>
        <translation>Delete cue memory file</translation>
    </message>
    <message>
        <source>Soll die Datei %1 wirklich aus dem System entfernt werden?</source>
        <translation>Do you really want to remove the file %1 from the system?</translation>
    </message>
    <message>
        <source>Stimmungsspeicher-Dateien löschen</source>
        <translation>Delete cue memory files</translation>
    </message>
    <message>
        <source>Sollen die gewählten Dateien wirklich aus dem System entfernt werden?</source>
        <translation>Do you really want to remove the selected files from the system?</translation>
    </message>
</context>
<context>
    <name>Device</name>
    <message>
        <source>unbestimmt</source>
        <translation>undefined</translation>
    </message>
</context>
<context>
    <name>DeviceImport</name>
    <message>
        <source>unbekanntes Produkt</source>
        <translation>unknown product</translation>
    </message>
    <message>
        <source>%1, Firmware %2</source>
        <translation>%1, firmware %2</translation>
    </message>
    <message>
        <source>(Datei: %1; Gerät: %2)</source>
        <translation>(file: %1; device: %2)</translation>
    </message>
    <message>
        <source>Zweiter Domainname der Datei („%1“) nicht übernommen %2: die Software des Geräts hält einen Domainnamen.</source>
        <translation>Second domain name of the file (“%1”) not applied %2: the device's software holds one domain name.</translation>
    </message>
    <message>
        <source>Filter der Datei („%1“) nicht übernommen %2: die andere Gateway-Generation benennt ihren Filter anders; das Gerät behält seinen.</source>
        <translation>Filter of the file (“%1”) not applied %2: the other gateway generation names its filter differently; the device keeps its own.</translation>
    </message>
    <message>
        <source>dieses Gerät meldet seine Ports nicht</source>
        <translation>this device does not report its ports</translation>
    </message>
    <message>
        <source>das Gerät der Datei meldete seine Ports nicht</source>
        <translation>the file's device did not report its ports</translation>
    </message>
    <message>
        <source>die Ports sind auf diesem Gerät anders nummeriert</source>
        <translation>the ports are numbered differently on this device</translation>
    </message>
    <message>
        <source>die Ports gehen auf diesem Gerät in einem anderen Paket (Betriebssystem des Geräts: „%1“)</source>
        <translation>the ports travel in another packet on this device (the device's operating system: “%1”)</translation>
    </message>
    <message>
        <source>die Ports gehen auf diesem Gerät in einem anderen Paket (Betriebssystem: Datei „%1“, Gerät „%2“)</source>
        <translation>the ports travel in another packet on this device (operating system: file “%1”, device “%2”)</translation>
    </message>
    <message>
        <source>die Firmware des Geräts nimmt keine Porteinstellungen an</source>
        <translation>the device's firmware takes no port settings</translation>
    </message>
    <message>
        <source>die Firmware des Geräts speichert Porteinstellungen in einem anderen Format</source>
        <translation>the device's firmware stores port settings in another format</translation>
    </message>
    <message>
        <source>Porteinstellungen der Datei nicht übernommen %1: %2. Alle übrigen Einstellungen wurden übernommen; alle Ports behalten die Einstellungen des Geräts.</source>
        <translation>Port settings of the file not applied %1: %2. All other settings were applied; all ports keep the device's settings.</translation>
    </message>
    <message>
        <source>Porteinstellungen der Datei nicht übernommen %1: %2; alle Ports behalten die Einstellungen des Geräts.</source>
        <translation>Port settings of the file not applied %1: %2; all ports keep the device's settings.</translation>
    </message>
    <message>
        <source>Gerätedaten</source>
        <translation>device data</translation>
    </message>
    <message>
        <source>Netzwerkeinstellungen</source>
        <translation>network settings</translation>
    </message>
    <message>
        <source>RDM-Einstellungen</source>
        <translation>RDM settings</translation>
    </message>
    <message>
        <source>Produkteinstellungen</source>
        <translation>product settings</translation>
    </message>
    <message>
        <source>Ausgang %1</source>
        <translation>output %1</translation>
    </message>
    <message>
        <source>Ausgänge</source>
        <translation>outputs</translation>
    </message>
    <message>
        <source>Dimmerkanal %1</source>
        <translation>dimmer channel %1</translation>
    </message>
    <message>
        <source>Dimmerkanäle</source>
        <translation>dimmer channels</translation>
    </message>
    <message>
        <source>Relais %1</source>
        <translation>relay %1</translation>
    </message>
    <message>
        <source>Relais</source>
        <translation>relays</translation>
    </message>
    <message>
        <source>Optionsrelais %1</source>
        <translation>option relay %1</translation>
    </message>
    <message>
        <source>Optionsrelais</source>
        <translation>option relays</translation>
    </message>
    <message>
        <source>Port %1</source>
        <translation>port %1</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>ports</translation>
    </message>
    <message>
        <source>Puffer %1</source>
        <translation>buffer %1</translation>
    </message>
    <message>
        <source>Puffer</source>
        <translation>buffers</translation>
    </message>
    <message>
        <source>Parameterset %1</source>
        <translation>parameter set %1</translation>
    </message>
    <message>
        <source>Parametersets</source>
        <translation>parameter sets</translation>
    </message>
    <message>
        <source>Patchgerät %1</source>
        <translation>patch device %1</translation>
    </message>
    <message>
        <source>Patchgeräte</source>
        <translation>patch devices</translation>
    </message>
    <message>
        <source>Die Datei stammt von %1 (MAC %2), einem anderen Gerät; aus der beschädigten Datei wurde nichts übernommen.</source>
        <translation>The file is from %1 (MAC %2), another device; nothing of the damaged file was applied.</translation>
    </message>
    <message>
        <source>Aus der Datei wurde nichts übernommen.</source>
        <translation>Nothing of the file was applied.</translation>
    </message>
    <message>
        <source>Nur bis zu diesem Fehler übernommen: %1.</source>
        <translation>Applied only up to this error: %1.</translation>
    </message>
</context>
<context>
    <name>DevicePage</name>
    <message>
        <source>Universe von Port %1</source>
        <translation>Universe of port %1</translation>
    </message>
    <message>
        <source>Port %1 nicht aktiv</source>
        <translation>Port %1 not active</translation>
    </message>
    <message>
        <source>Port %1 nicht gemeldet</source>
        <translation>Port %1 not reported</translation>
    </message>
    <message>
        <source>Kein Gerät ausgewählt</source>
        <translation>No device selected</translation>
    </message>
    <message>
        <source>Dieses Gerät hat keine Eigenschaften, die sich hier einstellen lassen</source>
        <translation>This device has no properties that can be set here</translation>
    </message>
    <message>
        <source>Nicht für Geräte anderer Hersteller: dort sind das Failsafe-Einstellungen</source>
        <translation>Not for other makers' devices: there these are fail-safe settings</translation>
    </message>
    <message>
        <source>Die Eingänge dieses Gateways senden auf Universe und Subnet aus dem Port-Dialog von OUT 1 (TX Universe, TX Subnet)</source>
        <translation>This gateway's inputs send on the universe and subnet from the port dialog of OUT 1 (TX Universe, TX Subnet)</translation>
    </message>
    <message>
        <source>Nur Anzeige: RDM dieses Gateways lässt sich hier nicht einstellen und bleibt, wie das Gerät es meldet</source>
        <translation>Shown only: this gateway's RDM cannot be set here and stays as the device reports it</translation>
    </message>
    <message>
        <source>Multimerge ist an: die Universes des Ports werden im Port-Dialog eingestellt</source>
        <translation>Multimerge is on: the port's universes are set in the port dialog</translation>
    </message>
    <message>
        <source>Die Eingänge stehen in der oberen Reihe</source>
        <translation>The inputs are in the top row</translation>
    </message>
    <message>
        <source>In dieser Reihe liegen nur Port 7 und 8</source>
        <translation>This row holds ports 7 and 8 only</translation>
    </message>
    <message>
        <source>Port 13 steht allein in seiner Gruppe</source>
        <translation>Port 13 stands alone in its group</translation>
    </message>
    <message>
        <source>RDM bietet erst eine neuere Hardware-Revision dieses Geräts</source>
        <translation>Only a later hardware revision of this device offers RDM</translation>
    </message>
    <message>
        <source>Der Dimmer-Ausgang hat kein RDM</source>
        <translation>The dimmer output has no RDM</translation>
    </message>
    <message>
        <source>Das Gerät hat diesen Port nicht gemeldet</source>
        <translation>The device has not reported this port</translation>
    </message>
</context>
<context>
    <name>DimmerSettingsPacket</name>
    <message>
        <source>Maximalstrom der Relais %1</source>
        <translation>maximum current of relays %1</translation>
    </message>
    <message>
        <source>Dimmerdaten nicht vollständig gemeldet</source>
        <translation>dimmer data not fully reported</translation>
    </message>
    <message>
        <source>Anzahl der Kanäle passt nicht</source>
        <translation>the number of channels does not match</translation>
    </message>
    <message>
        <source>Lastart unbekannt</source>
        <translation>unknown load type</translation>
    </message>
    <message>
        <source>Dimmer %1</source>
        <translation>Dimmer %1</translation>
    </message>
    <message>
        <source>Relais %1</source>
        <translation>Relay %1</translation>
    </message>
    <message>
        <source>Zusatzrelais %1</source>
        <translation>Optional relay %1</translation>
    </message>
</context>
<context>
    <name>FileLog</name>
    <message>
        <source>Dateien ersetzen?</source>
        <translation>Replace files?</translation>
    </message>
    <message>
        <source>Diese Dateien gibt es schon:
%1

Sollen sie ersetzt werden?</source>
        <translation>These files already exist:
%1

Replace them?</translation>
    </message>
    <message>
        <source>Gerätedatei (XML)</source>
        <translation>Device file (XML)</translation>
    </message>
    <message>
        <source>Gerätebericht (PDF)</source>
        <translation>Device report (PDF)</translation>
    </message>
    <message>
        <source>Geräteliste (XML)</source>
        <translation>Device list (XML)</translation>
    </message>
    <message>
        <source>Bericht der Geräteliste (PDF)</source>
        <translation>Device list report (PDF)</translation>
    </message>
    <message>
        <source>Vergleichstabelle (CSV)</source>
        <translation>Comparison table (CSV)</translation>
    </message>
    <message>
        <source>%1 gespeichert: %2</source>
        <translation>%1 saved: %2</translation>
    </message>
    <message>
        <source>%1 nicht gespeichert: %2</source>
        <translation>%1 not saved: %2</translation>
    </message>
    <message>
        <source>Geräteliste geladen: %1, Geräte: %2</source>
        <translation>Device list loaded: %1, devices: %2</translation>
    </message>
    <message>
        <source>Geräteliste nicht geladen: %1</source>
        <translation>Device list not loaded: %1</translation>
    </message>
    <message>
        <source>die Datei enthält keine Geräte</source>
        <translation>the file holds no devices</translation>
    </message>
    <message>
        <source>Patchliste (BIN)</source>
        <translation>Patch list (BIN)</translation>
    </message>
    <message>
        <source>Nicht gespeichert (Gerät eines anderen Herstellers oder Konfigurationsprogramm): %1</source>
        <translation>Not saved (another maker&apos;s device or a configuration program): %1</translation>
    </message>
    <message>
        <source>Keine Datei gespeichert: kein Gerät der gewählten Typen.</source>
        <translation>No file saved: no device of the chosen types.</translation>
    </message>
    <message>
        <source>Keine Datei gespeichert: die Liste enthält kein Gerät, das eine Gerätedatei aufnimmt. %1</source>
        <translation>No file saved: the list holds no device that a device file takes. %1</translation>
    </message>
</context>
<context>
    <name>FirmwareCheck</name>
    <message>
        <source>Die gewählte Firmwaredatei ist nicht mit diesem Produkttyp kompatibel.</source>
        <translation>The chosen firmware file is not compatible with this product type.</translation>
    </message>
    <message>
        <source>Die gewählte Firmwaredatei ist nicht mit diesem Brontel-Typ kompatibel.</source>
        <translation>The chosen firmware file is not compatible with this Brontel type.</translation>
    </message>
    <message>
        <source>Revisionsfehler in Datei: Rev(</source>
        <translation>Revision error in file: Rev(</translation>
    </message>
    <message>
        <source>Flash zu klein für gewählte Datei.</source>
        <translation>Flash too small for the chosen file.</translation>
    </message>
    <message>
        <source>Flash zu groß für gewählte Datei.</source>
        <translation>Flash too large for the chosen file.</translation>
    </message>
    <message>
        <source>Firmwaredatei kompatibel.</source>
        <translation>Firmware file compatible.</translation>
    </message>
    <message>
        <source>UBEA-Datei kompatibel.</source>
        <translation>UBEA file compatible.</translation>
    </message>
    <message>
        <source>Firmwaredatei kompatibel. (Achtung! Bei Basisplatine 6992-3 sollte Dravin2_MainR3 verwendet werden.)</source>
        <translation>Firmware file compatible. (Attention! With base board 6992-3, Dravin2_MainR3 should be used.)</translation>
    </message>
    <message>
        <source>Warnung: Die UBEA-Datei ist für diese DimCPU möglicherweise ungeeignet.</source>
        <translation>Warning: the UBEA file may not suit this DimCPU.</translation>
    </message>
    <message>
        <source>Remote UBEA-Update über RDM am Zielgerät möglich.</source>
        <translation>Remote UBEA update over RDM possible at the target device.</translation>
    </message>
    <message>
        <source>Revisionsprüfung deaktiviert! Kompatibilität wird nicht garantiert!</source>
        <translation>Revision check switched off! Compatibility is not guaranteed!</translation>
    </message>
    <message>
        <source>) inkompatibel mit Rev(</source>
        <translation>) incompatible with Rev(</translation>
    </message>
    <message>
        <source>) inkompatibel mit DOS-Betriebssystem</source>
        <translation>) incompatible with the DOS operating system</translation>
    </message>
    <message>
        <source>) inkompatibel mit Rtems-Betriebssystem</source>
        <translation>) incompatible with the Rtems operating system</translation>
    </message>
    <message>
        <source>Das Gerät hat seine Hardwaredaten noch nicht gemeldet.</source>
        <translation>The device has not reported its hardware data yet.</translation>
    </message>
    <message>
        <source>Das Gerät ist nicht mehr in der Liste.</source>
        <translation>The device is no longer in the list.</translation>
    </message>
</context>
<context>
    <name>FirmwarePage</name>
    <message>
        <source>Dateipfad: </source>
        <translation>File path: </translation>
    </message>
    <message>
        <source>Datei ist keine gültige Firmwaredatei.</source>
        <translation>The file is no valid firmware file.</translation>
    </message>
    <message>
        <source>Möglicher Verlust von Porteinstellungen</source>
        <translation>Possible loss of port settings</translation>
    </message>
    <message>
        <source>Bei einem Firmwareupdate von unter 2.10 auf 2.10 und neuer ändern sich Timeouts, Mergeverhalten und damit auch Universen. Eine vorherige Datensicherung wird dringend empfohlen!</source>
        <translation>A firmware update from below 2.10 to 2.10 or newer changes timeouts, merge behaviour and with them universes. Backing up the settings first is strongly recommended!</translation>
    </message>
    <message>
        <source>Firmware-Update wird ausgeführt...</source>
        <translation>Firmware update in progress...</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Firmware-Update</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>Informationen zur Kompatibilität</source>
        <translation>Compatibility information</translation>
    </message>
    <message>
        <source>Hinweise Firmware-Update</source>
        <translation>Firmware update notes</translation>
    </message>
    <message>
        <source>Verstanden</source>
        <translation>Understood</translation>
    </message>
    <message>
        <source>Zugangspasswort eingeben</source>
        <translation>Enter access password</translation>
    </message>
    <message>
        <source>Passwort:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>falsches Passwort</source>
        <translation>wrong password</translation>
    </message>
    <message>
        <source>Passwort nicht korrekt. Bitte erneut versuchen</source>
        <translation>Password not correct. Please try again</translation>
    </message>
    <message>
        <source>Erst eine passende Firmware-Datei wählen</source>
        <translation>Choose a matching firmware file first</translation>
    </message>
</context>
<context>
    <name>FirmwareUpload</name>
    <message>
        <source>Keine Antwort</source>
        <translation>No reply</translation>
    </message>
    <message>
        <source>Fehler bei Datenübertragung</source>
        <translation>Data transfer error</translation>
    </message>
    <message>
        <source>Firmware Update erfolgreich</source>
        <translation>Firmware update successful</translation>
    </message>
    <message>
        <source>Zeitüberschreitung beim Warten auf Antwort. Update Erfolg nicht garantiert.</source>
        <translation>Timed out waiting for a reply. The update&apos;s success is not guaranteed.</translation>
    </message>
    <message>
        <source>Während des Updatevorgangs ist ein Fehler aufgetreten.</source>
        <translation>An error occurred during the update.</translation>
    </message>
    <message>
        <source>Die Firmware wurde erfolgreich aktualisiert.</source>
        <translation>The firmware was updated successfully.</translation>
    </message>
    <message>
        <source>Datei konnte nicht geöffnet werden.</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Datei auswählen</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>Firmware Files (*.alf *.alu);;All Files(*.*)</source>
        <translation>Firmware Files (*.alf *.alu);;All Files(*.*)</translation>
    </message>
    <message>
        <source>Firmware-Update abgebrochen</source>
        <translation>Firmware update cancelled</translation>
    </message>
    <message>
        <source>%1: Firmware-Update mit %2 abgeschlossen (%3 Bytes).</source>
        <translation>%1: firmware update with %2 finished (%3 bytes).</translation>
    </message>
    <message>
        <source>%1: Firmware-Update mit %2 abgebrochen nach %3 von %4 Bytes; das Gerät hat nur einen Teil der Datei erhalten.</source>
        <translation>%1: firmware update with %2 cancelled after %3 of %4 bytes; the device received only part of the file.</translation>
    </message>
    <message>
        <source>%1: Firmware-Update mit %2: keine Antwort nach %3 von %4 Bytes.</source>
        <translation>%1: firmware update with %2: no reply after %3 of %4 bytes.</translation>
    </message>
    <message>
        <source>%1: Firmware-Update mit %2: Fehler bei der Datenübertragung nach %3 von %4 Bytes.</source>
        <translation>%1: firmware update with %2: transfer error after %3 of %4 bytes.</translation>
    </message>
    <message>
        <source>Das Update von %1 wurde nach %2 von %3 Bytes abgebrochen; das Gerät hat nur einen Teil der Datei %4 erhalten.</source>
        <translation>The update of %1 was cancelled after %2 of %3 bytes; the device received only part of the file %4.</translation>
    </message>
    <message>
        <source>%1: Firmware-Update mit %2 abgebrochen, bevor der erste Block gesendet wurde; die Firmware ist unverändert.</source>
        <translation>%1: firmware update with %2 cancelled before the first block was sent; the firmware is unchanged.</translation>
    </message>
    <message>
        <source>Das Update von %1 wurde abgebrochen, bevor der erste Block gesendet wurde; die Firmware des Geräts ist unverändert.</source>
        <translation>The update of %1 was cancelled before the first block was sent; the device&apos;s firmware is unchanged.</translation>
    </message>
    <message>
        <source>keines</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Der Lauf endete bei %1 nach %2 von %3 Bytes.
Aktualisiert: %4.
Nicht erreicht: %5.</source>
        <translation>The run stopped at %1 after %2 of %3 bytes.
Updated: %4.
Not reached: %5.</translation>
    </message>
    <message>
        <source>Multi-Firmware-Update mit %1 beendet bei %2 nach %3 von %4 Bytes; aktualisiert: %5; nicht erreicht: %6.</source>
        <translation>Multi firmware update with %1 stopped at %2 after %3 of %4 bytes; updated: %5; not reached: %6.</translation>
    </message>
    <message>
        <source>Lauf bei %1 beendet: %2 aktualisiert, %3 nicht erreicht.</source>
        <translation>Run ended at %1: %2 updated, %3 not reached.</translation>
    </message>
    <message>
        <source>An %1 wurde kein Block gesendet; die Firmware des Geräts ist unverändert.</source>
        <translation>No block was sent to %1; the device's firmware is unchanged.</translation>
    </message>
    <message>
        <source>Das Update von %1 blieb nach dem letzten Block ohne Antwort; bestätigt sind %2 von %3 Bytes der Datei %4, ob das Gerät die ganze Datei erhalten hat, ist ungewiss.</source>
        <translation>The update of %1 got no answer after the last block; %2 of %3 bytes of the file %4 are confirmed, whether the device received the whole file is uncertain.</translation>
    </message>
    <message>
        <source>Das Update von %1 blieb nach %2 von %3 Bytes ohne Antwort; das Gerät hat nur einen Teil der Datei %4 erhalten.</source>
        <translation>The update of %1 got no answer after %2 of %3 bytes; the device received only part of the file %4.</translation>
    </message>
    <message>
        <source>Das Update von %1 wurde nach %2 von %3 Bytes vom Gerät abgelehnt; das Gerät hat nur einen Teil der Datei %4 erhalten.</source>
        <translation>The update of %1 was refused by the device after %2 of %3 bytes; the device received only part of the file %4.</translation>
    </message>
</context>
<context>
    <name>FourPortPage</name>
    <message>
        <source>Dimmer-Ausgang: aktiv
</source>
        <translation>Dimmer output: active
</translation>
    </message>
    <message>
        <source>DMX-Ausgang: aktiv
</source>
        <translation>DMX output: active
</translation>
    </message>
    <message>
        <source>: Protokolllänge = </source>
        <translation>: Protocol length = </translation>
    </message>
    <message>
        <source>; IP-Addresse = </source>
        <translation>; IP address = </translation>
    </message>
    <message>
        <source>Dimmer-Ausgang: Zero/Backup</source>
        <translation>Dimmer output: Zero/Backup</translation>
    </message>
    <message>
        <source>DMX-Ausgang: Zero/Backup</source>
        <translation>DMX output: Zero/Backup</translation>
    </message>
    <message>
        <source>Dimmer-Ausgang: Hold</source>
        <translation>Dimmer output: Hold</translation>
    </message>
    <message>
        <source>DMX-Ausgang: Hold</source>
        <translation>DMX output: Hold</translation>
    </message>
    <message>
        <source>Dimmer-Ausgang: inaktiv</source>
        <translation>Dimmer output: inactive</translation>
    </message>
    <message>
        <source>DMX-Ausgang: inaktiv</source>
        <translation>DMX output: inactive</translation>
    </message>
    <message>
        <source>Dimmer-Ausgang: RDM</source>
        <translation>Dimmer output: RDM</translation>
    </message>
    <message>
        <source>DMX-Ausgang: RDM</source>
        <translation>DMX output: RDM</translation>
    </message>
    <message>
        <source>DMX-Eingang: inaktiv</source>
        <translation>DMX input: inactive</translation>
    </message>
    <message>
        <source>Fehler an DMX-Eingang</source>
        <translation>Error at DMX input</translation>
    </message>
    <message>
        <source>DMX-Eingang: aktiv
</source>
        <translation>DMX input: active
</translation>
    </message>
    <message>
        <source>DMX-Eingang: RDM</source>
        <translation>DMX input: RDM</translation>
    </message>
</context>
<context>
    <name>GatewayPage</name>
    <message>
        <source>Die Firmware des Geräts nimmt keine Porteinstellungen an.</source>
        <translation>The device&apos;s firmware takes no port settings.</translation>
    </message>
    <message>
        <source>Das Gerät meldet seine Ports nicht; sie lassen sich hier nicht einstellen.</source>
        <translation>The device does not report its ports; they cannot be set here.</translation>
    </message>
</context>
<context>
    <name>IdentifyController</name>
    <message>
        <source>Identifizieren gestartet für </source>
        <translation>Identify started for </translation>
    </message>
    <message>
        <source>Identifizieren beendet für </source>
        <translation>Identify stopped for </translation>
    </message>
</context>
<context>
    <name>InputChecks</name>
    <message>
        <source>„%1“ nicht übernommen: das Feld nimmt %2 bis %3 µs in Schritten von %4 µs.</source>
        <translation>“%1” not taken: the field takes %2 to %3 µs in steps of %4 µs.</translation>
    </message>
    <message>
        <source>„%1“ nicht übernommen: das Feld nimmt %2 bis %3 µs.</source>
        <translation>“%1” not taken: the field takes %2 to %3 µs.</translation>
    </message>
    <message>
        <source>„%1“ als %2 übernommen: das Gerät nimmt die Zeit in Schritten von %3 µs.</source>
        <translation>“%1” taken as %2: the device takes the time in steps of %3 µs.</translation>
    </message>
</context>
<context>
    <name>LichtSenden</name>
    <message>
        <source>Licht senden via sACN</source>
        <translation>Send sACN</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>Universe</translation>
    </message>
    <message>
        <source>Priorität</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Effekte</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>Treppe</source>
        <translation>Stairs</translation>
    </message>
    <message>
        <source>Linien</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>auf/ab</source>
        <translation>up/down</translation>
    </message>
    <message>
        <source>Laola</source>
        <translation>Laola</translation>
    </message>
    <message>
        <source>alle an</source>
        <translation>all on</translation>
    </message>
    <message>
        <source>alle aus</source>
        <translation>all off</translation>
    </message>
    <message>
        <source>Modus</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Einzeladressen</source>
        <translation>Single Channels</translation>
    </message>
    <message>
        <source>Adressbereich</source>
        <translation>Channelgroup</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Dezimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>Prozent</source>
        <translation>Percent</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>DMX</source>
        <translation>DMX</translation>
    </message>
    <message>
        <source>Hexadezimal</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>Prozentual</source>
        <translation>Percent</translation>
    </message>
    <message>
        <source>Kanäle</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source> bis</source>
        <translation> to</translation>
    </message>
    <message>
        <source>Alle an</source>
        <translation>All on</translation>
    </message>
    <message>
        <source>Alle aus</source>
        <translation>All off</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Wave</translation>
    </message>
    <message>
        <source>Wavetime</source>
        <translation>Wavetime</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Wave Start</source>
        <translation>Wave Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Wave Stop</source>
        <translation>Wave Stop</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Speichern abgebrochen: keine Datei in %1 ersetzt.</source>
        <translation>Saving cancelled: no file in %1 replaced.</translation>
    </message>
    <message>
        <source>XML-Datei (*.xml)</source>
        <translation>XML File (*.xml)</translation>
    </message>
    <message>
        <source>PDF-Datei (*.pdf)</source>
        <translation>PDF File (*.pdf)</translation>
    </message>
    <message>
        <source>Lumivark</source>
        <translation>Lumivark</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>Ident</source>
        <translation>Ident</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Eigenschaften</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Cues</source>
        <translation>Cues</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>Universe</translation>
    </message>
    <message>
        <source>RDM</source>
        <translation>RDM</translation>
    </message>
    <message>
        <source>Ports 1 - 6</source>
        <translation>Ports 1 - 6</translation>
    </message>
    <message>
        <source> Port 13 </source>
        <translation> Port 13 </translation>
    </message>
    <message>
        <source>Ports 7 - 12</source>
        <translation>Ports 7 - 12</translation>
    </message>
    <message>
        <source>IN/OUT</source>
        <translation>IN/OUT</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>OUT</translation>
    </message>
    <message>
        <source>IN</source>
        <translation>IN</translation>
    </message>
    <message>
        <source>Puffer 1</source>
        <translation>Buffer 1</translation>
    </message>
    <message>
        <source>RX</source>
        <translation>RX</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Subnet</translation>
    </message>
    <message>
        <source>TX</source>
        <translation>TX</translation>
    </message>
    <message>
        <source>Puffer 2</source>
        <translation>Buffer 2</translation>
    </message>
    <message>
        <source>Puffer 3</source>
        <translation>Buffer 3</translation>
    </message>
    <message>
        <source>Puffer 4</source>
        <translation>Buffer 4</translation>
    </message>
    <message>
        <source>Puffer 5</source>
        <translation>Buffer 5</translation>
    </message>
    <message>
        <source>Puffer 6</source>
        <translation>Buffer 6</translation>
    </message>
    <message>
        <source>Puffer 7</source>
        <translation>Buffer 7</translation>
    </message>
    <message>
        <source>Puffer 8</source>
        <translation>Buffer 8</translation>
    </message>
    <message>
        <source>Filter: </source>
        <translation>Filter: </translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Quennic</source>
        <translation>Quennic</translation>
    </message>
    <message>
        <source>QuennicPSU</source>
        <translation>QuennicPSU</translation>
    </message>
    <message>
        <source>Dravin</source>
        <translation>Dravin</translation>
    </message>
    <message>
        <source>QuennicRM</source>
        <translation>QuennicRM</translation>
    </message>
    <message>
        <source>Brontel</source>
        <translation>Brontel</translation>
    </message>
    <message>
        <source>Caldrix</source>
        <translation>Caldrix</translation>
    </message>
    <message>
        <source>alle Orte</source>
        <translation>all locations</translation>
    </message>
    <message>
        <source>unbestimmt</source>
        <translation>undefined</translation>
    </message>
    <message>
        <source>Sortieren nach:</source>
        <translation>Sort by:</translation>
    </message>
    <message>
        <source>Name (alphabetisch)</source>
        <translation>Name (alphabetical)</translation>
    </message>
    <message>
        <source>Name (invertiert)</source>
        <translation>Name (reversed)</translation>
    </message>
    <message>
        <source>IP-Adresse (aufsteigend)</source>
        <translation>IP address (ascending)</translation>
    </message>
    <message>
        <source>IP-Adresse (absteigend)</source>
        <translation>IP address (descending)</translation>
    </message>
    <message>
        <source>Live-Status</source>
        <translation>Live status</translation>
    </message>
    <message>
        <source>Geräte: 0 Aktiv: 0</source>
        <translation>Devices: 0 Active: 0</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;Änderungen vorgenommen an *Kurzname* *IP*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;Changes made to *Shortname* *IP*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>RDMNet</source>
        <translation>RDMNet</translation>
    </message>
    <message>
        <source>UID</source>
        <translation>UID</translation>
    </message>
    <message>
        <source>Hersteller</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>Modell</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Startadresse</source>
        <translation>Start address</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Geräte werden gesucht...</source>
        <translation>Searching for devices...</translation>
    </message>
    <message>
        <source>ArtPoll aktiv</source>
        <translation>ArtPoll active</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Gerät</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Geräteeintrag hinzufügen</source>
        <translation>Add device entry</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Phantommodus</source>
        <translation>Phantom mode</translation>
    </message>
    <message>
        <source>Licht senden (sACN)</source>
        <translation>Send light (sACN)</translation>
    </message>
    <message>
        <source>Geräteliste speichern</source>
        <translation>Save device list</translation>
    </message>
    <message>
        <source>Geräteliste laden</source>
        <translation>Load device list</translation>
    </message>
    <message>
        <source>Quennic 1</source>
        <translation>Quennic 1</translation>
    </message>
    <message>
        <source>Quennic 2</source>
        <translation>Quennic 2</translation>
    </message>
    <message>
        <source>QuennicPSU 1</source>
        <translation>QuennicPSU 1</translation>
    </message>
    <message>
        <source>QuennicPSU 2</source>
        <translation>QuennicPSU 2</translation>
    </message>
    <message>
        <source>Dravin 2</source>
        <translation>Dravin 2</translation>
    </message>
    <message>
        <source>Dravin 3</source>
        <translation>Dravin 3</translation>
    </message>
    <message>
        <source>Dravin WM</source>
        <translation>Dravin WM</translation>
    </message>
    <message>
        <source>Brontel 1</source>
        <translation>Brontel 1</translation>
    </message>
    <message>
        <source>Brontel 2</source>
        <translation>Brontel 2</translation>
    </message>
    <message>
        <source>Licht empfangen (sACN)</source>
        <translation>Receive light (sACN)</translation>
    </message>
    <message>
        <source>Geräteliste löschen</source>
        <translation>Clear device list</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Multi-Firmware-Update</source>
        <translation>Multi firmware update</translation>
    </message>
    <message>
        <source>Eigenschaftstabelle</source>
        <translation>Property table</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Über</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Kontexthilfe</source>
        <translation>Context</translation>
    </message>
    <message>
        <source>Auf Update überprüfen</source>
        <translation>Check for update</translation>
    </message>
    <message>
        <source>Portkonfiguration</source>
        <translation>Portconfiguration</translation>
    </message>
    <message>
        <source>Pufferkonfiguration</source>
        <translation>Bufferconfiguration</translation>
    </message>
    <message>
        <source>Langname</source>
        <translation>Longname</translation>
    </message>
    <message>
        <source>Kurzname</source>
        <translation>Shortname</translation>
    </message>
    <message>
        <source>Standort</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>IP-Adresse</source>
        <translation>IP-Address</translation>
    </message>
    <message>
        <source>MAC-Adresse</source>
        <translation>MAC-Address</translation>
    </message>
    <message>
        <source>Eintrag entfernt : </source>
        <translation>Entry removed : </translation>
    </message>
    <message>
        <source>Änderungen vorgemerkt für </source>
        <translation>Changes pending for </translation>
    </message>
    <message>
        <source>Aktuelle Geräteliste gelöscht.</source>
        <translation>Current device list deleted.</translation>
    </message>
    <message>
        <source>Über Lumivark</source>
        <translation>About Lumivark</translation>
    </message>
    <message>
        <source>Läuft mit Qt %1</source>
        <translation>Runs on Qt %1</translation>
    </message>
    <message>
        <source>Das Aktualisierungsprogramm ist nicht installiert.</source>
        <translation>The update tool is not installed.</translation>
    </message>
    <message>
        <source>Neue Version verfügbar</source>
        <translation>New Version available</translation>
    </message>
    <message>
        <source>Es ist eine neue Lumivark-Version verfügbar.
</source>
        <translation>A new version of Lumivark is available.
</translation>
    </message>
    <message>
        <source>Aktualisieren</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Später</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Lumivark (Geräte: %1, aktiv: %2)</source>
        <translation>Lumivark (Devices: %1, active: %2)</translation>
    </message>
    <message>
        <source>Lumivark (Phantommodus)</source>
        <translation>Lumivark (phantom mode)</translation>
    </message>
    <message>
        <source>Geräte: %1 Aktiv: %2</source>
        <translation>Devices: %1 Active: %2</translation>
    </message>
    <message>
        <source>ArtPoll aktiv (Pakete gesendet: %1)</source>
        <translation>ArtPoll active (packets sent: %1)</translation>
    </message>
    <message>
        <source>ArtPoll inaktiv</source>
        <translation>ArtPoll inactive</translation>
    </message>
    <message>
        <source>Polling beendet. Phantommodus aktiv.</source>
        <translation>Polling stopped. Phantom mode active.</translation>
    </message>
    <message>
        <source>Phantommodus deaktiviert. Starte Polling.</source>
        <translation>Phantom mode deactivated. Starting polling.</translation>
    </message>
    <message>
        <source>Gerät gefunden : %1 mit IP: %2</source>
        <translation>Device found : %1 with IP: %2</translation>
    </message>
    <message>
        <source>Änderungen vorgemerkt für mehrere Geräte</source>
        <translation>Changes pending for several devices</translation>
    </message>
    <message>
        <source> wurde angepasst.</source>
        <translation> was changed.</translation>
    </message>
    <message>
        <source>%1: Änderung zurückgenommen, nichts vorgemerkt.</source>
        <translation>%1: change withdrawn, nothing pending.</translation>
    </message>
    <message>
        <source>Änderungen wurden rückgängig gemacht.</source>
        <translation>Changes were discarded.</translation>
    </message>
    <message>
        <source>Sende Daten über Netzwerk</source>
        <translation>Send data over the network</translation>
    </message>
    <message>
        <source>Sende an Universe</source>
        <translation>Send to universe</translation>
    </message>
    <message>
        <source>Zum Aufrufen der Stimmungsspeicher muss FTP am Endgerät aktiviert werden.</source>
        <translation>To open the cue memories, FTP must be enabled on the device.</translation>
    </message>
    <message>
        <source>keine Geräte vorhanden</source>
        <translation>No devices existing</translation>
    </message>
    <message>
        <source>Es wurden keine Geräte gefunden. Speichern einer Datei nicht möglich.</source>
        <translation>No devices were found. Can not save to file.</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Projekt_1</source>
        <translation>Project_1</translation>
    </message>
    <message>
        <source>Datei konnte nicht gespeichert werden.</source>
        <translation>File could not be saved.</translation>
    </message>
    <message>
        <source>Dateien speichern</source>
        <translation>Save Files</translation>
    </message>
    <message>
        <source>Projekt auswählen</source>
        <translation>Choose project</translation>
    </message>
    <message>
        <source>Datei konnte nicht geöffnet werden.</source>
        <translation>File could not be opened.</translation>
    </message>
    <message>
        <source>Inkompatible Datei</source>
        <translation>Incompatible file</translation>
    </message>
    <message>
        <source>Nicht alle Einstellungen übernommen</source>
        <translation>Not all settings applied</translation>
    </message>
    <message>
        <source>Die gewählte Datei enthält eine einzelne Gerätekonfiguration und keine Geräteliste.</source>
        <translation>The chosen file holds a single device configuration, not a device list.</translation>
    </message>
    <message>
        <source>Fehler bei Auswertung der XML-Daten</source>
        <translation>Error while evaluating the XML data</translation>
    </message>
    <message>
        <source>Identifizieren</source>
        <translation>Identify</translation>
    </message>
    <message>
        <source>Startadresse setzen</source>
        <translation>Set start address</translation>
    </message>
    <message>
        <source>Name ändern</source>
        <translation>Change name</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Geben Sie die gewünschte DMX-Startadresse an</source>
        <translation>Enter the desired DMX start address</translation>
    </message>
    <message>
        <source>Geben Sie die den Namen des Gerätes an</source>
        <translation>Enter the name of the device</translation>
    </message>
    <message>
        <source>ArtPoll inaktiv: Port 6454 belegt</source>
        <translation>ArtPoll inactive: port 6454 in use</translation>
    </message>
    <message>
        <source>Universe %1 ist nicht in der Universe-Tabelle von %2 eingetragen: Tabelle voll.</source>
        <translation>Universe %1 was not entered in the universe table of %2: table full.</translation>
    </message>
    <message>
        <source>%1, Port %2: %3</source>
        <translation>%1, port %2: %3</translation>
    </message>
    <message>
        <source>Sub-Net erst mit einem Universe einstellbar</source>
        <translation>Sub-net can be set only with a universe</translation>
    </message>
    <message>
        <source>Geräteeintrag hinzugefügt: </source>
        <translation>Device entry added: </translation>
    </message>
    <message>
        <source>Eintrag hinzufügen</source>
        <translation>Add entry</translation>
    </message>
    <message>
        <source>Quennic hinzufügen</source>
        <translation>Add Quennic</translation>
    </message>
    <message>
        <source>QuennicPSU hinzufügen</source>
        <translation>Add QuennicPSU</translation>
    </message>
    <message>
        <source>Dravin hinzufügen</source>
        <translation>Add Dravin</translation>
    </message>
    <message>
        <source>Brontel hinzufügen</source>
        <translation>Add Brontel</translation>
    </message>
    <message>
        <source>QuennicRM hinzufügen</source>
        <translation>Add QuennicRM</translation>
    </message>
    <message>
        <source>Caldrix hinzufügen</source>
        <translation>Add Caldrix</translation>
    </message>
    <message>
        <source>Eintrag entfernen</source>
        <translation>Remove entry</translation>
    </message>
    <message>
        <source>Langname aktualisieren</source>
        <translation>Refresh long name</translation>
    </message>
    <message>
        <source>Systemzeit synchronisieren</source>
        <translation>Synchronise system time</translation>
    </message>
    <message>
        <source>Langname von </source>
        <translation>Long name of </translation>
    </message>
    <message>
        <source> aktualisiert (</source>
        <translation> refreshed (</translation>
    </message>
    <message>
        <source>Zeitsynchronisation</source>
        <translation>Time synchronisation</translation>
    </message>
    <message>
        <source>Soll die Systemzeit von </source>
        <translation>Synchronise the system time of </translation>
    </message>
    <message>
        <source> mit diesem PC synchronisiert werden?</source>
        <translation> with this PC?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Systemzeit von </source>
        <translation>System time of </translation>
    </message>
    <message>
        <source> synchronisiert (</source>
        <translation> synchronised (</translation>
    </message>
    <message>
        <source>Gerät auf Werkseinstellungen zurücksetzen</source>
        <translation>Reset device to factory settings</translation>
    </message>
    <message>
        <source>Gerät neu starten</source>
        <translation>Restart device</translation>
    </message>
    <message>
        <source>) wirklich auf Werkseinstellungen zurückgesetzt werden?</source>
        <translation>) really be reset to factory settings?</translation>
    </message>
    <message>
        <source>) jetzt neu gestartet werden?</source>
        <translation>) be restarted now?</translation>
    </message>
    <message>
        <source>Soll das Gerät </source>
        <translation>Should the device </translation>
    </message>
    <message>
        <source> auf Werkseinstellungen zurückgesetzt. (</source>
        <translation> reset to factory settings. (</translation>
    </message>
    <message>
        <source> neu gestartet. (</source>
        <translation> restarted. (</translation>
    </message>
    <message>
        <source>Gerät </source>
        <translation>Device </translation>
    </message>
    <message>
        <source>Zu viele Zeichen</source>
        <translation>Too many characters</translation>
    </message>
    <message>
        <source>Langname und Standort dürfen zusammen nur 61 Zeichen enthalten.</source>
        <translation>Long name and location together may hold only 61 characters.</translation>
    </message>
    <message>
        <source>Erfolgreich</source>
        <translation>Successful</translation>
    </message>
    <message>
        <source>PDF-Datei erfolgreich erstellt.</source>
        <translation>PDF file created successfully.</translation>
    </message>
    <message>
        <source>PDF-Datei konnte nicht erstellt werden.</source>
        <translation>PDF file could not be created.</translation>
    </message>
    <message>
        <source>Vergleich von Geräteeigenschaften</source>
        <translation>Comparison of device properties</translation>
    </message>
    <message>
        <source>Eigenschaften können während einer Übertragung nicht geöffnet werden.</source>
        <translation>Properties cannot be opened while a transfer is running.</translation>
    </message>
    <message>
        <source>Warnung! Antwort des Gerätes unterscheidet sich von gesendeten Daten. Unterschiede bei folgenden Eigenschaften:</source>
        <translation>Warning! The device&apos;s reply differs from the data sent. Differences in the following properties:</translation>
    </message>
    <message>
        <source>Prüfung der Datenübertragung erfolgreich für </source>
        <translation>Data transfer check successful for </translation>
    </message>
    <message>
        <source>Datenübertragung mit Abweichungen abgeschlossen für </source>
        <translation>Data transfer completed with differences for </translation>
    </message>
    <message>
        <source>Keine Rückmeldung nach der Datenübertragung für </source>
        <translation>No reply after the data transfer for </translation>
    </message>
    <message>
        <source>Die momentane Gerätekonfiguration unterscheidet sich von der hier angegebenen </source>
        <translation>The current device configuration differs from the one given here </translation>
    </message>
    <message>
        <source>(Klicken für Aktionsauswahl)</source>
        <translation>(Click to choose an action)</translation>
    </message>
    <message>
        <source>Befehl nicht gesendet: %1 (%2) ist kein Gerät des Herstellers.</source>
        <translation>Command not sent: %1 (%2) is not one of the maker&apos;s devices.</translation>
    </message>
    <message>
        <source>Von Hand hinzugefügte Einträge: %1</source>
        <translation>Entries added by hand: %1</translation>
    </message>
    <message>
        <source>Einträge mit nicht gesendeten Änderungen: %1</source>
        <translation>Entries with unsent changes: %1</translation>
    </message>
    <message>
        <source>Sollen trotzdem alle Einträge gelöscht werden?</source>
        <translation>Delete all entries anyway?</translation>
    </message>
    <message>
        <source>%1: Konfiguration empfangen, die Werte des Geräts gelten jetzt als Vorgabe.</source>
        <translation>%1: configuration received, the device&apos;s values are the reference now.</translation>
    </message>
    <message>
        <source>%1: %2 nicht übernommen. %3</source>
        <translation>%1: %2 not taken. %3</translation>
    </message>
    <message>
        <source>Nichts zu speichern</source>
        <translation>Nothing to save</translation>
    </message>
    <message>
        <source>Nicht alle Geräte gespeichert</source>
        <translation>Not all devices saved</translation>
    </message>
    <message>
        <source>Nicht gesendet</source>
        <translation>Not sent</translation>
    </message>
    <message>
        <source>Keine Antwort auf die Abfrage vor dem Senden: an diese Geräte wurde nichts gesendet, ihre Änderungen bleiben vorgemerkt.</source>
        <translation>No answer to the request before sending: nothing was sent to these devices, their changes stay pending.</translation>
    </message>
    <message>
        <source>Einstellungen nicht gespeichert</source>
        <translation>Settings not saved</translation>
    </message>
</context>
<context>
    <name>MultiFirmwareUpdate</name>
    <message>
        <source>Multi-Firmware-Update</source>
        <translation>Multi firmware update</translation>
    </message>
    <message>
        <source>Geräte im Netzwerk</source>
        <translation>Devices in the network</translation>
    </message>
    <message>
        <source>Hinzufügen </source>
        <translation>Add </translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>Gerät</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source> Entfernen</source>
        <translation> Remove</translation>
    </message>
    <message>
        <source>Firmware Datei:</source>
        <translation>Firmware file:</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Durchsuchen</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Updates starten</source>
        <translation>Start updates</translation>
    </message>
    <message>
        <source>Die gewählte Datei ist keine gültige Firmwaredatei.</source>
        <translation>The chosen file is no valid firmware file.</translation>
    </message>
    <message>
        <source>Alle Geräte kompatibel</source>
        <translation>All devices compatible</translation>
    </message>
    <message>
        <source>Nicht alle Geräte kompatibel</source>
        <translation>Not all devices compatible</translation>
    </message>
    <message>
        <source>Gerät: %1, Revision %2, Firmware %3</source>
        <translation>Device: %1, revision %2, firmware %3</translation>
    </message>
    <message>
        <source>Das Update läuft noch: Das Fenster lässt sich erst nach dem letzten Gerät schließen, denn eine begonnene Übertragung kann nicht sauber abgebrochen werden.</source>
        <translation>The update is still running: the window can be closed only after the last device, as a transfer once begun cannot be stopped cleanly.</translation>
    </message>
    <message>
        <source>nicht erreicht</source>
        <translation>not reached</translation>
    </message>
    <message>
        <source>Nicht aktualisiert: Der Lauf endete bei %1.</source>
        <translation>Not updated: the run stopped at %1.</translation>
    </message>
</context>
<context>
    <name>PacketChange</name>
    <message>
        <source>das Gerät meldet seine Ports nicht</source>
        <translation>the device does not report its ports</translation>
    </message>
    <message>
        <source>Port %1: %2</source>
        <translation>Port %1: %2</translation>
    </message>
    <message>
        <source>Eingangspriorität</source>
        <translation>input priority</translation>
    </message>
    <message>
        <source>Porteinstellungen</source>
        <translation>port settings</translation>
    </message>
    <message>
        <source>Porteinstellungen (%1)</source>
        <translation>port settings (%1)</translation>
    </message>
    <message>
        <source>Porteinstellungen (%1; Einstellungen: %2; Gerät: %3)</source>
        <translation>port settings (%1; settings: %2; device: %3)</translation>
    </message>
    <message>
        <source>die Firmware des Geräts nimmt sie nicht an</source>
        <translation>the device's firmware does not take them</translation>
    </message>
</context>
<context>
    <name>PacketText</name>
    <message>
        <source>%1: Zeichen, die das Gerät nicht darstellen kann, werden als &quot;?&quot; gesendet.</source>
        <translation>%1: characters the device cannot show are sent as &quot;?&quot;.</translation>
    </message>
</context>
<context>
    <name>ParameterizeAll</name>
    <message>
        <source>Parameter für alle Geräte</source>
        <translation>Parameters for all devices</translation>
    </message>
    <message>
        <source>Parameterset-Daten</source>
        <translation>Parameter set data</translation>
    </message>
    <message>
        <source>Parameterset-Auswahl</source>
        <translation>Parameter set selection</translation>
    </message>
    <message>
        <source>Bügelkanäle</source>
        <translation>Yoke channels</translation>
    </message>
    <message>
        <source>DMX Puffer</source>
        <translation>DMX buffer</translation>
    </message>
    <message>
        <source>Puffer 1</source>
        <translation>Buffer 1</translation>
    </message>
    <message>
        <source>Puffer 2</source>
        <translation>Buffer 2</translation>
    </message>
    <message>
        <source>Puffer 3</source>
        <translation>Buffer 3</translation>
    </message>
    <message>
        <source>Puffer 4</source>
        <translation>Buffer 4</translation>
    </message>
    <message>
        <source>Puffer 5</source>
        <translation>Buffer 5</translation>
    </message>
    <message>
        <source>Puffer 6</source>
        <translation>Buffer 6</translation>
    </message>
    <message>
        <source>Puffer 7</source>
        <translation>Buffer 7</translation>
    </message>
    <message>
        <source>Puffer 8</source>
        <translation>Buffer 8</translation>
    </message>
    <message>
        <source>Startadresse</source>
        <translation>Start address</translation>
    </message>
    <message>
        <source>Abstand</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>Zusatzkreise</source>
        <translation>Extra circuits</translation>
    </message>
    <message>
        <source>Anzahl der Kreise</source>
        <translation>Number of circuits</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ParamSetFile</name>
    <message>
        <source>Zeile %1, %2: „%3“</source>
        <translation>Line %1, %2: “%3”</translation>
    </message>
    <message>
        <source>%1 liegt nicht zwischen %2 und %3.</source>
        <translation>%1 is not between %2 and %3.</translation>
    </message>
    <message>
        <source>%1 ist keine gültige Zahl.</source>
        <translation>%1 is not a valid number.</translation>
    </message>
</context>
<context>
    <name>Patching</name>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Rangierung</source>
        <translation>Patching</translation>
    </message>
    <message>
        <source>DMX-Werte Port 1</source>
        <translation>DMX values port 1</translation>
    </message>
    <message>
        <source>Quelle:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>Neuer Wert</source>
        <translation>New value</translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Setze Kanalwerte in ausgewähltem Bereich fortlaufend, beginnend mit gesetztem Kanal&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Set consecutive channel values in the marked range, starting with the set channel&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Kaskadierend</source>
        <translation>Cascading</translation>
    </message>
    <message>
        <source>Bereich kopieren</source>
        <translation>Copy area</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Patchwerte Port </source>
        <translation>Patch values port </translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Bereich Einfügen ab Kanal:</source>
        <translation>Insert area from channel:</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Set LTP</source>
        <translation>Set LTP</translation>
    </message>
    <message>
        <source>Set aus</source>
        <translation>Set OFF</translation>
    </message>
    <message>
        <source>aus</source>
        <comment>value box</comment>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Aktuelle Patchtabelle des Ports löschen</source>
        <translation>Clear the port&apos;s current patch table</translation>
    </message>
    <message>
        <source>Soll die Patchtabelle für diesen Port wirklich zurückgesetzt werden?</source>
        <translation>Do you really want to reset the patch table of this port?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Informationen zur Bedienung</source>
        <translation>Operating information</translation>
    </message>
    <message>
        <source>Änderungen nicht übertragen</source>
        <translation>Changes not transferred</translation>
    </message>
    <message>
        <source>Vorgenommene Einstellungen wurden noch nicht an das Zielgerät übertragen.
Änderungen verwerfen?</source>
        <translation>The settings made have not been sent to the device yet.
Discard changes?</translation>
    </message>
    <message>
        <source>Keine Daten vorhanden</source>
        <translation>No data available</translation>
    </message>
    <message>
        <source>Es wurden keine Patchwerte zum Übertragen festgelegt.</source>
        <translation>No patch values were set for transfer.</translation>
    </message>
    <message>
        <source>Patchliste übertragen</source>
        <translation>Transfer patch list</translation>
    </message>
    <message>
        <source>Soll die Patchtabelle für Port </source>
        <translation>Transfer the patch table for port </translation>
    </message>
    <message>
        <source> übertragen werden?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Keine Antwort</source>
        <translation>No reply</translation>
    </message>
    <message>
        <source>Das Zielgerät hat nicht geantwortet. 
Die Übertragung war möglicherweise ohne Erfolg.</source>
        <translation>The device did not answer. 
The transfer may have failed.</translation>
    </message>
    <message>
        <source>Fehlercode zurückgegeben</source>
        <translation>Error code returned</translation>
    </message>
    <message>
        <source>Es ist ein Fehler bei der Übertragung aufgetreten.
Zielgerät hat Patchliste nicht erhalten.</source>
        <translation>An error occurred during the transfer.
The device did not receive the patch list.</translation>
    </message>
    <message>
        <source>Schreibfehler</source>
        <translation>Write error</translation>
    </message>
    <message>
        <source>Am Zielgerät ist ein Schreibfehler aufgetreten.
Eine oder mehrere Patchliste(n) wurden nicht korrekt übertragen.</source>
        <translation>A write error occurred on the device.
One or more patch lists were not transferred correctly.</translation>
    </message>
    <message>
        <source>Übertragung erfolgreich</source>
        <translation>Transfer successful</translation>
    </message>
    <message>
        <source>Die Patchliste wurde erfolgreich an das Zielgerät übertragen.</source>
        <translation>The patch list was sent to the device successfully.</translation>
    </message>
    <message>
        <source>Patchlisten einlesen</source>
        <translation>Read patch lists</translation>
    </message>
    <message>
        <source> eingelesen werden?
Aktuelle lokale Patchliste wird dabei überschrieben.</source>
        <translation> be read?
The current local patch list will be overwritten.</translation>
    </message>
    <message>
        <source>Patchlisten eingelesen</source>
        <translation>Patch lists read</translation>
    </message>
    <message>
        <source>Standardwerte eingelesen. Patchliste ist leer.</source>
        <translation>Default values read. The patch list is empty.</translation>
    </message>
    <message>
        <source>Patchliste erfolgreich eingelesen. Lokale Daten wurden überschrieben.</source>
        <translation>Patch list read successfully. Local data were overwritten.</translation>
    </message>
    <message>
        <source> (belegt)</source>
        <translation> (in use)</translation>
    </message>
    <message>
        <source>Zielgerät antwortet nicht.Patchliste konnte nicht gelesen werden.</source>
        <translation>The device does not answer. The patch list could not be read.</translation>
    </message>
    <message>
        <source>Zielgerät hat keine Daten zurückgegeben.
Patchliste konnte nicht gelesen werden.</source>
        <translation>The device returned no data.
The patch list could not be read.</translation>
    </message>
    <message>
        <source>Keine Einträge vorhanden</source>
        <translation>No entries available</translation>
    </message>
    <message>
        <source>Für diesen Port sind keine Patchlisten hinterlegt. Speichern nicht möglich.</source>
        <translation>No patch lists are held for this port. Saving is not possible.</translation>
    </message>
    <message>
        <source>Datei speichern</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Datei konnte nicht geöffnet werden.</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>Patchliste überschreiben</source>
        <translation>Overwrite patch list</translation>
    </message>
    <message>
        <source>Beim Laden einer Konfigurationsdatei werden vorhandene Patchdaten dieser Quelle überschrieben. Trotzdem fortfahren?</source>
        <translation>Loading a configuration file overwrites the existing patch data of this source. Continue anyway?</translation>
    </message>
    <message>
        <source>Fortfahren</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Datei auswählen</source>
        <translation>Select file</translation>
    </message>
    <message>
        <source>Datei nicht kompatibel</source>
        <translation>File not compatible</translation>
    </message>
    <message>
        <source>Die ausgewählte Datei entspricht nicht dem Format einer Patchlistendatei.</source>
        <translation>The selected file does not have the format of a patch list file.</translation>
    </message>
    <message>
        <source>Konfiguration nicht gelesen</source>
        <translation>Configuration not read</translation>
    </message>
    <message>
        <source>Die Konfiguration des Zielgeräts wurde noch nicht gelesen.
Bitte die nächste Abfrage abwarten oder das Gerät erneut auswählen.</source>
        <translation>The configuration of the target device has not been read yet.
Please wait for the next poll or select the device again.</translation>
    </message>
    <message>
        <source>Patchliste_Port%1</source>
        <translation>Patchlist_Port%1</translation>
    </message>
    <message>
        <source>Datei konnte nicht gespeichert werden.</source>
        <translation>File could not be saved.</translation>
    </message>
</context>
<context>
    <name>PageSource</name>
    <message>
        <source>Änderung nicht übernommen (%1): sie gehört zu keiner Einstellung, die sich einzeln senden lässt; das Gerät behält seine Werte.</source>
        <translation>Change not taken (%1): it belongs to no setting that can be sent on its own; the device keeps its values.</translation>
    </message>
    <message>
        <source>Die Referenz stammt vom früheren Gerät %1 (MAC %2).</source>
        <translation>The reference comes from the former unit %1 (MAC %2).</translation>
    </message>
    <message>
        <source>Für das frühere Gerät %1 (MAC %2) sind Änderungen vorgemerkt; sie werden nicht an das antwortende Gerät gesendet.</source>
        <translation>Changes are pending for the former unit %1 (MAC %2); they are not sent to the unit answering.</translation>
    </message>
    <message>
        <source>Keine Rückmeldung nach der Datenübertragung: gesendet wurde %1, das Gerät meldete zuletzt den gezeigten Wert</source>
        <translation>No reply after the data transfer: %1 was sent, the device last reported the value shown</translation>
    </message>
    <message>
        <source>an</source>
        <translation>on</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Vorgemerkte Änderung; das Gerät meldet: %1</source>
        <translation>Pending change; the device reports: %1</translation>
    </message>
    <message>
        <source>Aus der geladenen Datei; das Gerät meldet: %1</source>
        <translation>From the loaded file; the device reports: %1</translation>
    </message>
    <message>
        <source>Aus der Referenz; das Gerät meldet: %1</source>
        <translation>From the reference; the device reports: %1</translation>
    </message>
    <message>
        <source>Gesendet, vom Gerät noch nicht gemeldet; das Gerät meldete zuletzt: %1</source>
        <translation>Sent, not yet reported by the device; the device last reported: %1</translation>
    </message>
    <message>
        <source>An der Adresse %1 antwortet ein anderes Gerät (MAC %2) als das, von dem die Einstellungen stammen (MAC %3).</source>
        <translation>Another device (MAC %2) answers at address %1 than the one the settings were taken from (MAC %3).</translation>
    </message>
    <message>
        <source>Mit „Konfiguration empfangen“ (Klick auf die Markierung) wird das antwortende Gerät die Referenz; danach lässt es sich bearbeiten.</source>
        <translation>“Receive configuration” (click the mark) makes the answering device the reference; then it can be edited.</translation>
    </message>
    <message>
        <source>„Verwerfen“ lässt die Änderungen des früheren Geräts fallen; danach lässt sich das antwortende Gerät bearbeiten.</source>
        <translation>“Discard” drops the former device&apos;s changes; then the answering device can be edited.</translation>
    </message>
</context>
<context>
    <name>PortPage</name>
    <message>
        <source>Ports nicht gelesen</source>
        <translation>Ports not read</translation>
    </message>
    <message>
        <source>Porteinstellungen mit dieser Firmware nicht einstellbar</source>
        <translation>Port settings cannot be changed with this firmware</translation>
    </message>
    <message>
        <source>Modus %1: vom Gerät gemeldet, hier nicht einstellbar</source>
        <translation>Mode %1: reported by the device, cannot be set here</translation>
    </message>
    <message>
        <source>#%1</source>
        <translation>#%1</translation>
    </message>
</context>
<context>
    <name>PortSettingsPacket</name>
    <message>
        <source>Portdaten nicht vollständig gemeldet</source>
        <translation>port data not fully reported</translation>
    </message>
    <message>
        <source>Firmware ab 3.0 nimmt keine Porteinstellungen</source>
        <translation>firmware 3.0 and later takes no port settings</translation>
    </message>
    <message>
        <source>Anzahl der Ports passt nicht</source>
        <translation>the number of ports does not match</translation>
    </message>
    <message>
        <source>Zeitangabe eines Ports nicht lesbar</source>
        <translation>a port timing cannot be read</translation>
    </message>
    <message>
        <source>die Ports des Geräts wurden noch nicht gelesen</source>
        <translation>the device&apos;s ports have not been read yet</translation>
    </message>
    <message>
        <source>das Gerät meldet seine Ports nicht</source>
        <translation>the device does not report its ports</translation>
    </message>
    <message>
        <source>Breaklänge</source>
        <translation>Break length</translation>
    </message>
    <message>
        <source>MAB Länge</source>
        <translation>MAB length</translation>
    </message>
    <message>
        <source>MBB Länge</source>
        <translation>MBB length</translation>
    </message>
    <message>
        <source>Protokollstretching (MBSL)</source>
        <translation>Protocol stretching (MBSL)</translation>
    </message>
    <message>
        <source>die Portdatensätze stammen von einer anderen Gateway-Generation und bedeuten auf diesem Gerät andere Ports</source>
        <translation>the port records come from another gateway generation and mean other ports on this device</translation>
    </message>
    <message>
        <source>die Portdatensätze stammen aus einer Firmware mit einem anderen Datensatzformat als dem des Geräts</source>
        <translation>the port records come from firmware with another record format than the device's</translation>
    </message>
    <message>
        <source>die Portdatensätze stammen von einem anderen Produkt</source>
        <translation>the port records come from another product</translation>
    </message>
    <message>
        <source>Port %1</source>
        <translation>Port %1</translation>
    </message>
</context>
<context>
    <name>ProgramConfig</name>
    <message>
        <source>Programmeinstellungen</source>
        <translation>Application Settings</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Bedienung</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Nach dem Übertragen von Einstellungen auf eine Antwort der Geräte warten und diese mit den gesendeten Daten vergleichen (nicht verfügbar im Vergleich Modus)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;After new configurations were transmitted, wait for an answer from these devices and compare it with sent data (not available with compare mode)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Erfolgsprüfung nach Gerätekonfiguration</source>
        <translation>Check for success after data transmission</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Ermöglicht das Wechseln des momentan konfigurierbaren Gerätes innerhalb des Fensters &amp;quot;Eigenschaften&amp;quot;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Enables switching between devices inside of the dialog &amp;quot;Properties&amp;quot;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Gerätewechsel im Eigenschaftenfenster erlauben</source>
        <translation>Allow device change in Properties-Dialog</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Startet eine Broker Instanz auf diesem System, die für das Verteilen von RDMNet Daten zuständig ist.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Creates a broker instance on this system used to distribute RDMNet data.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>RDMnet Broker aktivieren (Neustart erforderlich)</source>
        <translation>Activate RDMNet Broker (requires restart)</translation>
    </message>
    <message>
        <source>Experteneinstellungen</source>
        <translation>Expert settings</translation>
    </message>
    <message>
        <source>Revisionsprüfung deaktivieren</source>
        <translation>Disable Revision check</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Ursprünglicher Modus: Die Geräteliste wird ständig aktualisiert. Vorgenommene Änderungen werden solange hinterlegt, bis sie entweder übertragen, oder verworfen wurden.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Standard mode: The devicelist is constantly updated. Changes made are stored until they are either committed or discarded.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Standard Modus</source>
        <translation>Standard mode</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Alternativer Modus: Die Konfiguration nach Auffinden der Geräte wird hinterlegt und anschließend ständig mit der momentanen Konfiguration verglichen. Änderungen vom Nutzer oder Abweichungen zum aktuellen Gerätezustand, können dann in beide Richtungen synchronisiert werden.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Alternative mode: The configuration after finding the devices is stored and then constantly compared with the current configuration. Changes from the user or deviations from the current device state, can then be synchronized in both directions.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Vergleich Modus (Alternativ)</source>
        <translation>Compare mode (alternative)</translation>
    </message>
    <message>
        <source>Standard Stil:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>Hell</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Dunkel</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Aktuelle Geräteanzahl zusätzlich zur Titelleiste unterhalb der Geräteliste anzeigen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Display current amount of devices underneath the devicelist&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Anzahl der (aktiven) Geräte separat anzeigen</source>
        <translation>Show number of (active) devices separately</translation>
    </message>
    <message>
        <source>Schriftgröße Geräteliste:</source>
        <translation>Fontsize Devicelist:</translation>
    </message>
    <message>
        <source>pt</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>Deutsch (Deutschland)</source>
        <translation>German (Germany)</translation>
    </message>
    <message>
        <source>Englisch (Vereinigte Staaten)</source>
        <translation>English (United States)</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Die Revisionsprüfung schützt vor dem Einspielen inkompatibler Firmware am Endgerät.
Das Übertragen einer falschen Firmware kann zu Datenverlust und Funktionsausfall führen!
Diese Option sollte nur von Fachpersonal und mit höchster Vorsicht gewählt werden!</source>
        <translation>The revision check protects against the transmission of incompatible firmware to the end device.
Transferring incorrect firmware can lead to data loss and functional failure!
This option should only be selected by qualified personnel and with the highest caution!</translation>
    </message>
    <message>
        <source>die Datei konnte nicht geschrieben werden</source>
        <translation>the file could not be written</translation>
    </message>
    <message>
        <source>die Datei hat kein lesbares Format</source>
        <translation>the file has no readable format</translation>
    </message>
    <message>
        <source>Einstellungen nicht gespeichert: %1 (%2)</source>
        <translation>Settings not saved: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>PropertyConfiguration</name>
    <message>
        <source>XML-Datei (*.xml)</source>
        <translation>XML File (*.xml)</translation>
    </message>
    <message>
        <source>PDF-Datei (*.pdf)</source>
        <translation>PDF File (*.pdf)</translation>
    </message>
    <message>
        <source>aus</source>
        <comment>signal loss</comment>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>RDM</source>
        <translation>RDM</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Discovery-Intervall</source>
        <translation>Discovery-interval</translation>
    </message>
    <message>
        <source>Incremental Discovery</source>
        <translation>Incremental Discovery</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Fortlaufende Identifizierungsanfragen an mögliche RDM-Teilnehmer&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Continuously running identification requests for possible RDM-Responders&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Background Discovery</source>
        <translation>Background Discovery</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;RDM-Discovery im Hintergrund für weniger Störung des DMX-Signals (Intervallzeit kann sich dadurch verlängern)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;RDM-Discovery in the background for less interference of the DMX-signal (can result in longer interval time)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Port 7 Terminierung</source>
        <translation>Port 7 termination</translation>
    </message>
    <message>
        <source>Port 8 Terminierung</source>
        <translation>Port 8 termination</translation>
    </message>
    <message>
        <source>Static Filter</source>
        <translation>Static Filter</translation>
    </message>
    <message>
        <source>DMX Protokolllänge</source>
        <translation>DMX Protocol length</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Anzahl der DMX-Werte die innerhalb eines Datenpaketes gesendet werden (Standardmäßig 512).&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Number of DMX-values sent inside of one datapacket (default 512)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>MAB Time</source>
        <translation>MAB Time</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Pause zwischen Reset-Signal (Break) und erstem DMX-Wert des nächsten Datenpaketes angegeben in µs (bei neueren Revisionen nur 10er-Werte erlaubt)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;pause time between reset-signal (Break) and first DMX-value of the next datapacket specified in µs (for newer revisions only multiples of 10 allowed)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Break Time</source>
        <translation>Break Time</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Reset Signal zwischen seriellen DMX-Datenpaketen angegeben in µs (bei neueren Revisionen nur 10er-Werte erlaubt)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Reset signal between serial DMX-datapackets specified in µs (for newer revision only multiples of 10 allowed)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>µs</source>
        <translation>µs</translation>
    </message>
    <message>
        <source>Frames/s</source>
        <translation>Frames/s</translation>
    </message>
    <message>
        <source>Verhalten bei Signalverlust</source>
        <translation>Data loss behavior</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Port 2</source>
        <translation>Port 2</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;aus = nach Verlust des Signals wird die Datenübertragung am Port beendet&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;ZERO = nach Verlust des Signals werden alle Werte auf 0 gesetzt und weiterhin übertragen&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;HOLD = nach Verlust des Signals werden die zuletzt erhaltenen Werte weiterhin übertragen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;OFF = Port ends data transmission after signal is lost&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;ZERO = Port sets all values to 0 and continues transmission after signal is lost&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;HOLD = Port keeps transmitting last known values after signal is lost&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>DMX Framerate  </source>
        <translation>DMX Framerate  </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Anzahl der pro Sekunde gesendeten DMX-Datenpakete am DMX-Port&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Number of DMX-datapackets sent per second on the DMX-Port&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Rangierung</source>
        <translation>Patching</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Optionale Verschiebung/Neuadressierung einzelner DMX-Kreise zwischen den verfügbaren Ports&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Optional re-addressing of individual DMX-channels between the available ports&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>Abschalttemperatur</source>
        <translation>Shutdown temperature</translation>
    </message>
    <message>
        <source>Überstrom Abschaltzeit</source>
        <translation>Overcurrent Shutdowntime</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Verzögerung bis die PSU bei Überschreitung des Maximalstroms abschaltet (0-10s)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Delay until the PSU is turned off after exceeding the maximum current (0-10s)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Warntemperatur</source>
        <translation>Warning temperature</translation>
    </message>
    <message>
        <source>PSU Status</source>
        <translation>PSU Status</translation>
    </message>
    <message>
        <source>Strom</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Spannung</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>Inputspannung 1</source>
        <translation>Inputvoltage 1</translation>
    </message>
    <message>
        <source>Inputspannung 2</source>
        <translation>Inputvoltage 2</translation>
    </message>
    <message>
        <source>Kanalauswahl</source>
        <translation>Channel Selection</translation>
    </message>
    <message>
        <source>Join DMX</source>
        <translation>Join DMX</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;An = Fortlaufendes Adressieren der Kanäle (beginnend mit DMX-Adresse des ersten Dimmerkanals)&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Aus = Jeder Kanal einzeln adressiert&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;On = Addressing the dimmerchannels in a cascading way (beginning with dmx-address of first dimmerchannel)&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Off = Select address of every dimmerchannel separately&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Join Settings</source>
        <translation>Join Settings</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;An = Übernahme der Dimmereinstellungen für alle verfügbaren Kanäle&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Aus = Jeder Dimmerkanal einzeln einstellbar&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;On = Assign the same dimmer configuration for all available channels&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Off = Configure every dimmerchannel separately&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Dimmer Setup</source>
        <translation>Dimmer Setup</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Dimmermodus</source>
        <translation>Dimmer mode</translation>
    </message>
    <message>
        <source>DMX-Adresse</source>
        <translation>DMX-address</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;DMX-Adresse bei der geschaltet/gedimmt werden soll&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;DMX-address used to switch/dim this channel&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Backup Level</source>
        <translation>Backup Level</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Level das bei Entfallen der Datenquelle gehalten werden soll&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Level to be set when data source is missing&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Manual set Level</source>
        <translation>Manual set Level</translation>
    </message>
    <message>
        <source>Fade Out Zeit</source>
        <translation>Fade Out Time</translation>
    </message>
    <message>
        <source>Dimmerkurve</source>
        <translation>Dimmer curve</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Experteneinstellung für Stromwerte&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Expert setting for power values&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Baseload</source>
        <translation>Baseload</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Zuschaltung von optionaler Grundlast&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Switching on optional base load&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation>Bypass</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Dimmerkreis bei 100% Last nach festgelegter Zeit in Bypass schalten&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Switch dimmerchannels to bypass after a given time of 100% load&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>MinLevel</source>
        <translation>MinLevel</translation>
    </message>
    <message>
        <source>MaxLevel</source>
        <translation>MaxLevel</translation>
    </message>
    <message>
        <source>Fade In Zeit</source>
        <translation>Fade In Time</translation>
    </message>
    <message>
        <source>Switch Level</source>
        <translation>Switch Level</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;DMX-Schaltschwelle bei der der Kanal an- oder abgeschaltet wird&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;DMX value threshold on which channel is switched on or off&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>16 bit</source>
        <translation>16 bit</translation>
    </message>
    <message>
        <source>Dimmerparameter</source>
        <translation>Dimmerparameters</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>langsam</source>
        <translation>slow</translation>
    </message>
    <message>
        <source>mittel</source>
        <translation>medium</translation>
    </message>
    <message>
        <source>schneller</source>
        <translation>faster</translation>
    </message>
    <message>
        <source>voll</source>
        <translation>full</translation>
    </message>
    <message>
        <source>Setze Geräteprofil als:</source>
        <translation>Set Device-profile as:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Auswahl eines Geräte-Standardprofiles&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Selection of a default device profile&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Lüftersteuerung</source>
        <translation>Fanspeed Control</translation>
    </message>
    <message>
        <source>Multi Universe Merge</source>
        <translation>Multi Universe Merge</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;An = Jeder Port kann mehrere Universen als Mergequelle enthalten (bis zu 15 verschiedene)&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Aus = Jeder Port kann nur ein Universe als Mergequelle enthalten&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;On = Every port can contain multiple universes as merge sources(up to 15 universes)&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Off = Every port can only contain one universe as merge source&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Gerät</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Profibus</source>
        <translation>Profibus</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Profibus-Slaveadresse&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Profibus slave address&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>DP Buffer Modus</source>
        <translation>DP Buffer Mode</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Eingehende DP-Daten auf alle oder einzelne MergeBuffer aufteilen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Share incoming DP data to all or individual Mergebuffers&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1 Universe</source>
        <translation>1 Universe</translation>
    </message>
    <message>
        <source>8 Universes</source>
        <translation>8 Universes</translation>
    </message>
    <message>
        <source>Stimmungsspeicher</source>
        <translation>Cuememory config</translation>
    </message>
    <message>
        <source>SLX Outbuffer</source>
        <translation>SLX Outbuffer</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Puffer die gespeicherte Stimmungen ausgeben sollen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Buffers which should output stored cues&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Dim in</source>
        <translation>Dim in</translation>
    </message>
    <message>
        <source>1 aus n</source>
        <translation>1 from n</translation>
    </message>
    <message>
        <source>Mixing Mode</source>
        <translation>Mixing Mode</translation>
    </message>
    <message>
        <source>Puffer 8</source>
        <translation>Buffer 8</translation>
    </message>
    <message>
        <source>SLX Dim Timeout</source>
        <translation>SLX Dim Timeout</translation>
    </message>
    <message>
        <source>Puffer 4</source>
        <translation>Buffer 4</translation>
    </message>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>Puffer 6</source>
        <translation>Buffer 6</translation>
    </message>
    <message>
        <source>SL Modus</source>
        <translation>SL Mode</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Einstellung des Mediums über welches die Stimmungsspeicher eingestellt werden&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Selection of the data medium which is used to configure the cue memory&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>SLX Savebuffer</source>
        <translation>SLX Savebuffer</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Einstellung des Puffers dessen Werte für die Stimmungsspeicher verwendet werden sollen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Selection of the buffer whose values will be used to store inside the cue memory&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Puffer 1</source>
        <translation>Buffer 1</translation>
    </message>
    <message>
        <source>Puffer 2</source>
        <translation>Buffer 2</translation>
    </message>
    <message>
        <source>Puffer 3</source>
        <translation>Buffer 3</translation>
    </message>
    <message>
        <source>Puffer 5</source>
        <translation>Buffer 5</translation>
    </message>
    <message>
        <source>Puffer 7</source>
        <translation>Buffer 7</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>SLX Timer</source>
        <translation>SLX Timer</translation>
    </message>
    <message>
        <source>SLX Dimmode</source>
        <translation>SLX Dimmode</translation>
    </message>
    <message>
        <source>out</source>
        <translation>out</translation>
    </message>
    <message>
        <source>Page Timeout</source>
        <translation>Page Timeout</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Timeout der Cue Mem Anzeige am Display des Brontels&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Timeout of the Cue Mem screen shown in the display of the Brontel&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Dim out</source>
        <translation>Dim out</translation>
    </message>
    <message>
        <source>DMX-Startadresse</source>
        <translation>DMX-startaddress</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Position der DMX-Kreise&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Positions of DMX-channels&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Puffer für MA Trigger</source>
        <translation>Buffer for MA-Trigger</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Input-Puffer über den Triggerkreise zur MA gesendet werden&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Input buffer used to send trigger channels to MA&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Bügelstartadresse</source>
        <translation>Yoke-startaddress</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Adresse der ersten Bügelachse&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Address of first yoke axis&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Geräteanzahl</source>
        <translation>Number of devices</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Hier kann die Anzahl der Geräte am Caldrix festgelegt werden&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;The number of devices attached to the Caldrix can be set here&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Anzahl der DMX-Kreise</source>
        <translation>Number of DMX-channels</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Anzahl der DMX-Kanäle, die gleichermaßen von Discovery und Lichtpult bedient werden können.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Number of DMX-channels that can be controlled by both Discovery and Lighting console.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Anzahl beweglicher Achsen</source>
        <translation>Number of movable axes</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Anzahl aller beweglicher Achsen eines Teleskops inklusive V/H-Achsen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Number of all movable axes of a telescope including V/H-axes&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Konsolenberechtigung</source>
        <translation>Console Permissions</translation>
    </message>
    <message>
        <source>Farbwechsler Speed</source>
        <translation>Color changer speed</translation>
    </message>
    <message>
        <source>Teleskop H</source>
        <translation>Telescope H</translation>
    </message>
    <message>
        <source>Bügel TILT</source>
        <translation>Yoke TILT</translation>
    </message>
    <message>
        <source>Teleskop V</source>
        <translation>Telescope V</translation>
    </message>
    <message>
        <source>Farbwechsler Color</source>
        <translation>Color changer color</translation>
    </message>
    <message>
        <source>Fokus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Wendelumschaltung</source>
        <translation>Helix switch</translation>
    </message>
    <message>
        <source>Bügel PAN</source>
        <translation>Yoke PAN</translation>
    </message>
    <message>
        <source>Dimmer</source>
        <translation>Dimmer</translation>
    </message>
    <message>
        <source>Farbwechsler Fan</source>
        <translation>Color changer Fan</translation>
    </message>
    <message>
        <source>Torrotation</source>
        <translation>Gate rotation</translation>
    </message>
    <message>
        <source>Tor 1</source>
        <translation>Gate 1</translation>
    </message>
    <message>
        <source>Tor 2</source>
        <translation>Gate 2</translation>
    </message>
    <message>
        <source>Tor 3</source>
        <translation>Gate 3</translation>
    </message>
    <message>
        <source>Tor 4</source>
        <translation>Gate 4</translation>
    </message>
    <message>
        <source>Triggerkanal</source>
        <translation>Triggerchannel</translation>
    </message>
    <message>
        <source>Senden</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Kreis zur Aktivierung des Übernahme Macros&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Channel for activation of Apply macro&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Empfangen</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Rückmeldung für erfolgreiche Übernahme&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Confirmation of successful transfer&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Geräteauswahl</source>
        <translation>Select Device</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Auswahl des zu konfigurierenden Gerätes&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Selection of device to configure&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>alle Geräte parametrieren</source>
        <translation>Parameterize all devices</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Parameterset</source>
        <translation>Parameterset</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Die Nummer des Slave Parameter Sets dient zur Zuordnung eines Parameter-Satzes zu einem Teleskop.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;The number of the slave parameter set is used to assign a parameter set to a telescope.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Bügelkanäle</source>
        <translation>Yoke channels</translation>
    </message>
    <message>
        <source>Startadresse</source>
        <translation>Starting address</translation>
    </message>
    <message>
        <source>weitere Kanäle</source>
        <translation>other channels</translation>
    </message>
    <message>
        <source>DMX Puffer</source>
        <translation>DMX Buffer</translation>
    </message>
    <message>
        <source>Teleskopnummer *Num*</source>
        <translation>Telescopenumber *Num*</translation>
    </message>
    <message>
        <source>*Parameter Set Name*</source>
        <translation>*Parameter Set Name*</translation>
    </message>
    <message>
        <source>Zusatzkreise</source>
        <translation>Additional channels</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Anzahl der Zusatzkreise&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Number of additional channels&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>IO-Typ</source>
        <translation>IO-type</translation>
    </message>
    <message>
        <source>PZV</source>
        <translation>PZV</translation>
    </message>
    <message>
        <source>ET200L (1)</source>
        <translation>ET200L (1)</translation>
    </message>
    <message>
        <source>QUV-6812 VKZ Analog-In</source>
        <translation>QUV-6812 VKZ Analog-In</translation>
    </message>
    <message>
        <source>QUV-6811 VKZ Digital</source>
        <translation>QUV-6811 VKZ Digital</translation>
    </message>
    <message>
        <source>QUV-6811 VKZ Digital Sonderfahrt</source>
        <translation>QUV-6811 VKZ Digital special drive</translation>
    </message>
    <message>
        <source>PZV HXV VKZ mit 3 Bügeln</source>
        <translation>PZV HXV VKZ with 3 Yokes</translation>
    </message>
    <message>
        <source>JQZ-5307 VKZ Digital</source>
        <translation>JQZ-5307 VKZ Digital</translation>
    </message>
    <message>
        <source>JQZ-5308 VKZ Analog-In</source>
        <translation>JQZ-5308 VKZ Analog-In</translation>
    </message>
    <message>
        <source>NM4682 QZB</source>
        <translation>NM4682 QZB</translation>
    </message>
    <message>
        <source>PZV mit DMX512-Multiplex</source>
        <translation>PZV with DMX512-Multiplex</translation>
    </message>
    <message>
        <source>ET200L (2)</source>
        <translation>ET200L (2)</translation>
    </message>
    <message>
        <source>SchaltaktorJQ3W</source>
        <translation>PowerswitchJQ3W</translation>
    </message>
    <message>
        <source>Teleskopdiagnose *short_diag*</source>
        <translation>Telescope diagnosis *short_diag*</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Einstellung der Übertragungsgeschwindigkeit von Symbolen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Sets the transmission speed of characters&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Master Adresse</source>
        <translation>Master address</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Adresse des Profibus-Masters&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Address of the Profibus-Master&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Slave Watchdog Time in ms</source>
        <translation>Slave Watchdog Time in ms</translation>
    </message>
    <message>
        <source>Token-Soll-Umlaufzeit (TTR)</source>
        <translation>Target Rotation Time (TTR)</translation>
    </message>
    <message>
        <source>Senderate</source>
        <translation>Transmit rate</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Sendeintervall über Netzwerk bei gleich bleibenden Werten (Dauersenderate)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Transmitting interval for network communication when values are not changing (Continuous transmission rate)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Licht Timeout</source>
        <translation>Light Timeout</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Einstellung des Timeouts beim Lichtdatenempfang über Netzwerk&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Configuration of the timeout when receiving DMX-data over network&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Protokoll</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Netzwerkprotokoll(e) verwendet zum Senden/Empfangen von Lichtdaten&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Network protocol(s) used to send/receive light data&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>manuell</source>
        <translation>manual</translation>
    </message>
    <message>
        <source>IP-Mode</source>
        <translation>IP-Mode</translation>
    </message>
    <message>
        <source>IP-Einstellungen</source>
        <translation>IP-Configuration</translation>
    </message>
    <message>
        <source>IP-Adresse</source>
        <translation>IP-Address</translation>
    </message>
    <message>
        <source>Subnetzmaske</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>DNS Server</source>
        <translation>DNS Server</translation>
    </message>
    <message>
        <source>Domainname</source>
        <translation>Domainname</translation>
    </message>
    <message>
        <source>Erweitert</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Multicast DNS</source>
        <translation>Multicast DNS</translation>
    </message>
    <message>
        <source>mDNS</source>
        <translation>mDNS</translation>
    </message>
    <message>
        <source>Bildschirm</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Screensaver Events</source>
        <translation>Screensaver Events</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Anschalten des Displays als Reaktion auf Änderungen &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Turn on display as a reaction to remote configuration&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Standard-Bildschirm</source>
        <translation>Default Screen</translation>
    </message>
    <message>
        <source>Screensaver Timeout</source>
        <translation>Screensaver Timeout</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Timeout um das Display-Backlight bei Nichtbenutzung abzuschalten&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Timeout that turns off the display-backlight after inactivity&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Menü Timeout</source>
        <translation>Menu Timeout</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Timeout für Rückkehr des Displays zur Startseite bei Nichtbenutzung&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Timeout that returns the display to the main screen after inactivity&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Lüfter</source>
        <translation>Fan</translation>
    </message>
    <message>
        <source>Debugmodus</source>
        <translation>Debug Mode</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Festlegung einer Zahlenkombination die vor der manuellen Konfiguration am Gerät gefordert wird&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Definition of a numeric combination required to allow manual configuration on the device&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>LED Linear</source>
        <translation>LED Linear</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Demonstrations-/Vorführmodus (Kanäle dimmen und schalten zeitgesteuert von selbst)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Demonstrationmode (Channels dim and switch automatically in a specified time interval)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ports IN/OUT</source>
        <translation>Ports IN/OUT</translation>
    </message>
    <message>
        <source>Front LED</source>
        <translation>Front LED</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;An = LEDs an Vorderseite werden mit dem Display abgeschaltet&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Aus = LEDs bleiben auch bei abgeschaltetem Display aktiv&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;On = LEDs visible in front of the device are turned off together with display&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Off = LEDs remain active even when display is turned off&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>LED Sync</source>
        <translation>LED Sync</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Aktivierung des Piep-Geräuschs als Indikator für z.B. eingehende Signale&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Activate Beep-Sounds to indicate signals received by the device&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Beep</source>
        <translation>Beep</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>0.0.0.0</source>
        <translation>0.0.0.0</translation>
    </message>
    <message>
        <source>0x00000000</source>
        <translation>0x00000000</translation>
    </message>
    <message>
        <source>0x00</source>
        <translation>0x00</translation>
    </message>
    <message>
        <source>Priority Filter</source>
        <translation>Priority Filter</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Minimale Log-Priorität ab der Log-Messages geschrieben werden können&lt;/span&gt;&lt;br/&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;EMERGENCY = Höchste Priorität (wenigste Log-Messages)&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;DEBUG = Niedrigste Priorität (meiste Log-Messages)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Minimal log-priority that can be stored as log-message&lt;/span&gt;&lt;br/&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;EMERGENCY = Highest priority (least log-messages)&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;DEBUG = Lowest priority (most log-messages)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Log Quellen</source>
        <translation>Log Sources</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Kategorien/Elemente des Gerätes die Log-Messages hervorrufen dürfen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Categories or elements of the device to produce log-messages&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Log Ziel</source>
        <translation>Log Target</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Übertragungsmöglichkeiten für Log-Messages&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Transmission options for log-messages&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Syslog Port</source>
        <translation>Syslog Port</translation>
    </message>
    <message>
        <source>Syslog IP</source>
        <translation>Syslog IP</translation>
    </message>
    <message>
        <source>Hardware Informationen</source>
        <translation>Hardware Informations</translation>
    </message>
    <message>
        <source>Software Informationen</source>
        <translation>Software Informations</translation>
    </message>
    <message>
        <source>Zähler</source>
        <translation>Counter</translation>
    </message>
    <message>
        <source>Konfigurationsdatei laden</source>
        <translation>Load Device configuration</translation>
    </message>
    <message>
        <source>Durchsuchen</source>
        <translation>Choose File</translation>
    </message>
    <message>
        <source>Slave Parameter Sets</source>
        <translation>Slave Parameter Sets</translation>
    </message>
    <message>
        <source>DMX Kanäle: </source>
        <translation>DMX Channels: </translation>
    </message>
    <message>
        <source>*SlaveName*</source>
        <translation>*SlaveName*</translation>
    </message>
    <message>
        <source>zu Set zuweisen:</source>
        <translation>assign to Set:</translation>
    </message>
    <message>
        <source>IP-Einstellungen ändern</source>
        <translation>Change IP-Configuration</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Beim Einlesen der Konfigurationsdatei bestehende IP-Einstellungen (IP,Subnet,GW) überschreiben&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Overwrite existing IP settings (IP,Subnet,GW) when reading the configuration file&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Sichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>-Datei</source>
        <translation>-File</translation>
    </message>
    <message>
        <source>Gerätedaten sichern als</source>
        <translation>Save Device configuration as</translation>
    </message>
    <message>
        <source>Firmwaredatei auswählen</source>
        <translation>Select Firmware-File</translation>
    </message>
    <message>
        <source>Letzte Datei</source>
        <translation>Last File</translation>
    </message>
    <message>
        <source>Dateipfad: </source>
        <translation>File path: </translation>
    </message>
    <message>
        <source>Firmware-Update ausführen</source>
        <translation>Execute Firmware-Update</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Firmware herunterladen</source>
        <translation>Download Firmware</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;firmware:latest&quot;&gt;Aktuelle Firmware für dieses Gerät&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;firmware:latest&quot;&gt;Latest Firmware for this device&lt;/a&gt;</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Datei speichern</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Datei konnte nicht gespeichert werden.</source>
        <translation>File could not be saved.</translation>
    </message>
    <message>
        <source>Datei auswählen</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>Datei konnte nicht geöffnet werden.</source>
        <translation>File could not be opened.</translation>
    </message>
    <message>
        <source>Inkompatible Datei</source>
        <translation>Incompatible file</translation>
    </message>
    <message>
        <source>Die gewählte Datei enthält eine Geräteliste und keine einzelne Gerätekonfiguration.</source>
        <translation>The chosen file holds a device list, not a single device configuration.</translation>
    </message>
    <message>
        <source>Inkompatible Produkttypen</source>
        <translation>Incompatible product types</translation>
    </message>
    <message>
        <source>Der Produkttyp der Datei und der Produkttyp des Gerätes stimmen nicht überein.</source>
        <translation>The product type of the file and the product type of the device do not match.</translation>
    </message>
    <message>
        <source>Nicht alle Einstellungen übernommen</source>
        <translation>Not all settings applied</translation>
    </message>
    <message>
        <source>Fehler bei Auswertung der XML-Daten</source>
        <translation>Error while evaluating the XML data</translation>
    </message>
    <message>
        <source>PDF-Datei konnte nicht erstellt werden.</source>
        <translation>PDF file could not be created.</translation>
    </message>
    <message>
        <source>Licht</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Eigenschaften von </source>
        <translation>Properties of </translation>
    </message>
    <message>
        <source>Portkonfiguration</source>
        <translation>Port configuration</translation>
    </message>
    <message>
        <source>Display rotieren</source>
        <translation>Rotate display</translation>
    </message>
    <message>
        <source>Encoder invertieren</source>
        <translation>Invert encoder</translation>
    </message>
    <message>
        <source>Gerät </source>
        <translation>Device </translation>
    </message>
    <message>
        <source>keine Geräte vorhanden</source>
        <translation>no devices available</translation>
    </message>
    <message>
        <source>Die Geräteanzahl nennt kein Gerät am Bus, dessen Parameter hier stünden.</source>
        <translation>The device count names no device on the bus whose parameters would be shown here.</translation>
    </message>
    <message>
        <source>Inputspannung 1: </source>
        <translation>Input voltage 1: </translation>
    </message>
    <message>
        <source>Inputspannung 2: </source>
        <translation>Input voltage 2: </translation>
    </message>
    <message>
        <source>Teleskopnummer </source>
        <translation>Telescope number </translation>
    </message>
    <message>
        <source>kein Puffer</source>
        <translation>no buffer</translation>
    </message>
    <message>
        <source>Teleskopdiagnose: </source>
        <translation>Telescope diagnosis: </translation>
    </message>
    <message>
        <source>CPU Hersteller: 	</source>
        <translation>CPU manufacturer: 	</translation>
    </message>
    <message>
        <source>CPU Board: 	</source>
        <translation>CPU board: 	</translation>
    </message>
    <message>
        <source>Board Version: 	</source>
        <translation>Board version: 	</translation>
    </message>
    <message>
        <source>Komponenteninfo: 	</source>
        <translation>Component info: 	</translation>
    </message>
    <message>
        <source>Maximaltemperatur: 	</source>
        <translation>Maximum temperature: 	</translation>
    </message>
    <message>
        <source>Maximaltemperatur: 	nicht verfügbar</source>
        <translation>Maximum temperature: 	not available</translation>
    </message>
    <message>
        <source>Batterie: 		</source>
        <translation>Battery: 		</translation>
    </message>
    <message>
        <source>Akkustatus: 	</source>
        <translation>Battery status: 	</translation>
    </message>
    <message>
        <source>Spannung: 	</source>
        <translation>Voltage: 	</translation>
    </message>
    <message>
        <source>Seriennummer: 	</source>
        <translation>Serial number: 	</translation>
    </message>
    <message>
        <source>Teilenummer: 	</source>
        <translation>Part number: 	</translation>
    </message>
    <message>
        <source>MAC Adresse: 	</source>
        <translation>MAC address: 	</translation>
    </message>
    <message>
        <source>Flash Größe: 	</source>
        <translation>Flash size: 	</translation>
    </message>
    <message>
        <source>RAM Größe: 	</source>
        <translation>RAM size: 	</translation>
    </message>
    <message>
        <source>EEPROM Größe: 	</source>
        <translation>EEPROM size: 	</translation>
    </message>
    <message>
        <source>Board Temperatur: 	</source>
        <translation>Board temperature: 	</translation>
    </message>
    <message>
        <source>Board Temperatur: 	nicht verfügbar</source>
        <translation>Board temperature: 	not available</translation>
    </message>
    <message>
        <source>Produkttyp: 	</source>
        <translation>Product type: 	</translation>
    </message>
    <message>
        <source>Compiler Zeit: 	</source>
        <translation>Compile time: 	</translation>
    </message>
    <message>
        <source>Compiler Datum: 	</source>
        <translation>Compile date: 	</translation>
    </message>
    <message>
        <source>2. MAC Adresse: 	</source>
        <translation>2nd MAC address: 	</translation>
    </message>
    <message>
        <source>Fehlstarts: 	</source>
        <translation>Failed starts: 	</translation>
    </message>
    <message>
        <source>
------Netzwerk Informationen------
</source>
        <translation>
------Network information------
</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Dimmer aus </source>
        <translation>Dimmer off </translation>
    </message>
    <message>
        <source>Dimmer an </source>
        <translation>Dimmer on </translation>
    </message>
    <message>
        <source>Dimmer manuell </source>
        <translation>Dimmer manual </translation>
    </message>
    <message>
        <source>Minimal Level erreicht </source>
        <translation>Minimum level reached </translation>
    </message>
    <message>
        <source>Maximal Level erreicht </source>
        <translation>Maximum level reached </translation>
    </message>
    <message>
        <source>Baseload an </source>
        <translation>Baseload on </translation>
    </message>
    <message>
        <source>Bypass an </source>
        <translation>Bypass on </translation>
    </message>
    <message>
        <source>Baseboard Fehler </source>
        <translation>Baseboard error </translation>
    </message>
    <message>
        <source>Cube Fehler </source>
        <translation>Cube error </translation>
    </message>
    <message>
        <source>Übertemperatur </source>
        <translation>Overtemperature </translation>
    </message>
    <message>
        <source>Power In Fehler </source>
        <translation>Power in error </translation>
    </message>
    <message>
        <source>Power Out Fehler </source>
        <translation>Power out error </translation>
    </message>
    <message>
        <source>Überspannung </source>
        <translation>Overvoltage </translation>
    </message>
    <message>
        <source>Überlast </source>
        <translation>Overload </translation>
    </message>
    <message>
        <source>Kurzschluss </source>
        <translation>Short circuit </translation>
    </message>
    <message>
        <source>-------------Dimmer Informationen------------
</source>
        <translation>-------------Dimmer information------------
</translation>
    </message>
    <message>
        <source>Dimmertyp: 	</source>
        <translation>Dimmer type: 	</translation>
    </message>
    <message>
        <source>Spannungskalibrierung L1: 	</source>
        <translation>Voltage calibration L1: 	</translation>
    </message>
    <message>
        <source>Spannungskalibrierung L2: 	</source>
        <translation>Voltage calibration L2: 	</translation>
    </message>
    <message>
        <source>Spannungskalibrierung L3: 	</source>
        <translation>Voltage calibration L3: 	</translation>
    </message>
    <message>
        <source>Fehlermaske: 	0x</source>
        <translation>Failure mask: 	0x</translation>
    </message>
    <message>
        <source>Fehlerinvertierung: 	0x</source>
        <translation>Failure inversion: 	0x</translation>
    </message>
    <message>
        <source>Maximalstrom pro Cube(in A): 	</source>
        <translation>Maximum current per cube (in A): 	</translation>
    </message>
    <message>
        <source>Strom-Offset-Kalibrierung: 	an</source>
        <translation>Current offset calibration: 	on</translation>
    </message>
    <message>
        <source>Strom-Offset-Kalibrierung: 	aus</source>
        <translation>Current offset calibration: 	off</translation>
    </message>
    <message>
        <source>Aktuelle Spannung L1: 	</source>
        <translation>Current voltage L1: 	</translation>
    </message>
    <message>
        <source>Aktuelle Spannung L2: 	</source>
        <translation>Current voltage L2: 	</translation>
    </message>
    <message>
        <source>Aktuelle Spannung L3: 	</source>
        <translation>Current voltage L3: 	</translation>
    </message>
    <message>
        <source>Aktuelle Frequenz L1: 	</source>
        <translation>Current frequency L1: 	</translation>
    </message>
    <message>
        <source>Aktuelle Frequenz L2: 	</source>
        <translation>Current frequency L2: 	</translation>
    </message>
    <message>
        <source>Aktuelle Frequenz L3: 	</source>
        <translation>Current frequency L3: 	</translation>
    </message>
    <message>
        <source>Aktueller Strom L1 + L2 + L3: 	</source>
        <translation>Current L1 + L2 + L3: 	</translation>
    </message>
    <message>
        <source>
----------Dimmer Kanäle---------
</source>
        <translation>
----------Dimmer channels---------
</translation>
    </message>
    <message>
        <source>	 Dimmercontrol Fehler: </source>
        <translation>	 Dimmercontrol error: </translation>
    </message>
    <message>
        <source>Übernehmen der Parameter nicht möglich</source>
        <translation>Applying the parameters is not possible</translation>
    </message>
    <message>
        <source>Keine Änderungen der Geräteeigenschaften vorgenommen. Gerät bleibt unverändert.</source>
        <translation>No changes made to the device properties. The device stays unchanged.</translation>
    </message>
    <message>
        <source>Konfigurationsparameter zurücksetzen</source>
        <translation>Reset configuration parameters</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich sämtliche Änderungen rückgängig machen?</source>
        <translation>Do you really want to undo all changes?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Anzahl DMX Kanäle: </source>
        <translation>Number of DMX channels: </translation>
    </message>
    <message>
        <source>Konfiguration aus der Datei von %1 (MAC %2) geladen; Name und Standort bleiben die des Geräts.</source>
        <translation>Configuration loaded from the file of %1 (MAC %2); name and location stay the device's.</translation>
    </message>
    <message>
        <source>Für dieses Gerät hier nicht einstellbar: kein Paket des Geräts trägt diesen Wert</source>
        <translation>Not settable here for this device: no packet of the device carries this value</translation>
    </message>
    <message>
        <source>Für dieses Gerät hier nicht einstellbar: das Gerät behält seinen gemeldeten Wert</source>
        <translation>Not settable here for this device: the device keeps the value it reported</translation>
    </message>
    <message>
        <source>Für dieses Gerät hier nicht einstellbar: die Aktualisierung sendet den gezeigten Wert (aus einer Datei oder Referenz); das Gerät meldet: %1</source>
        <translation>Not settable here for this device: the update sends the value shown (from a file or reference); the device reports: %1</translation>
    </message>
    <message>
        <source>an</source>
        <translation>on</translation>
    </message>
    <message>
        <source>Kein Paket dieses Geräts trägt eine PIN: an ihrer Stelle trägt es das Remoteprotokoll (Erweitert)</source>
        <translation>No packet of this device carries a PIN: in its place it carries the Remote-protocol (Advanced)</translation>
    </message>
    <message>
        <source>Dieses Gerät hat keine RDM-Einstellungen</source>
        <translation>This device has no RDM settings</translation>
    </message>
    <message>
        <source>Diese Firmware des Gateways hat keine Log- und DNS-Einstellungen</source>
        <translation>This gateway firmware has no log and DNS settings</translation>
    </message>
    <message>
        <source>%1: Konfiguration aus der Datei %2 nur bis zu einem Fehler geladen. %3</source>
        <translation>%1: configuration from the file %2 loaded only up to an error. %3</translation>
    </message>
    <message>
        <source>%1: Datei %2 nicht geladen. %3</source>
        <translation>%1: file %2 not loaded. %3</translation>
    </message>
    <message>
        <source>%1: Abgebrochen; die aus der Datei %2 geladene Konfiguration ist verworfen.</source>
        <translation>%1: cancelled; the configuration loaded from the file %2 is discarded.</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>MM/dd/yyyy</translation>
    </message>
    <message>
        <source>aus</source>
        <comment>gateway fan mode</comment>
        <translation>Off</translation>
    </message>
    <message>
        <source>Parameterset aus %1 nicht übernommen:</source>
        <translation>Parameter set from %1 not applied:</translation>
    </message>
    <message>
        <source>Parameterset nicht übernommen</source>
        <translation>Parameter set not applied</translation>
    </message>
</context>
<context>
    <name>QuvReply</name>
    <message>
        <source> Tage </source>
        <translation> days </translation>
    </message>
</context>
<context>
    <name>RdmController</name>
    <message>
        <source>RDMnet: Verbindung zum Broker verloren</source>
        <translation>RDMnet: Connection to the broker lost</translation>
    </message>
    <message>
        <source>RDMnet: Verbindung zum Broker wiederhergestellt</source>
        <translation>RDMnet: Connection to the broker restored</translation>
    </message>
</context>
<context>
    <name>ReadBack</name>
    <message>
        <source>Namen</source>
        <translation>names</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>Porteinstellungen</source>
        <translation>port settings</translation>
    </message>
    <message>
        <source>Dimmereinstellungen</source>
        <translation>dimmer settings</translation>
    </message>
    <message>
        <source>Buseinstellungen</source>
        <translation>bus settings</translation>
    </message>
</context>
<context>
    <name>ReceiveACN</name>
    <message>
        <source>Licht empfangen</source>
        <translation>Receive sACN</translation>
    </message>
    <message>
        <source>Hexadezimal</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>Dezimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>Prozent</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>Zeige Universes von</source>
        <translation>Show Universes from</translation>
    </message>
    <message>
        <source>bis </source>
        <translation>to </translation>
    </message>
    <message>
        <source>Keine Daten empfangen</source>
        <translation>No data received</translation>
    </message>
    <message>
        <source>Daten empfangen! (Quelle auswählen)</source>
        <translation>Data received! (select source)</translation>
    </message>
    <message>
        <source>(verloren)</source>
        <translation>(lost)</translation>
    </message>
</context>
<context>
    <name>ReportedValue</name>
    <message>
        <source>vom Gerät: %1</source>
        <translation>from the device: %1</translation>
    </message>
    <message>
        <source>aus der Datei: %1</source>
        <translation>from the file: %1</translation>
    </message>
</context>
<context>
    <name>ReportPdf</name>
    <message>
        <source>kein PDF erzeugt</source>
        <translation>no PDF made</translation>
    </message>
</context>
<context>
    <name>SaveListDialog</name>
    <message>
        <source>Geräteliste speichern</source>
        <translation>Save Devicelist</translation>
    </message>
    <message>
        <source>Dateityp</source>
        <translation>File Type</translation>
    </message>
    <message>
        <source>Geräte in einer gemeinsamen Datei speichern</source>
        <translation>Save devices in a single-file</translation>
    </message>
    <message>
        <source>Geräte in separaten Dateien speichern</source>
        <translation>Save devices in separate files</translation>
    </message>
    <message>
        <source>Gerätetypen</source>
        <translation>Devicetypes</translation>
    </message>
</context>
<context>
    <name>SettingLabels</name>
    <message>
        <source>Teleskopnummer</source>
        <translation>Telescope number</translation>
    </message>
    <message>
        <source>Teleskopdiagnose</source>
        <translation>Telescope diagnosis</translation>
    </message>
    <message>
        <source>Ethernet Duplex</source>
        <translation>Ethernet duplex</translation>
    </message>
    <message>
        <source>Broker-IP</source>
        <translation>Broker IP</translation>
    </message>
    <message>
        <source>Eingangsports</source>
        <translation>Input ports</translation>
    </message>
    <message>
        <source>Ausgangsports</source>
        <translation>Output ports</translation>
    </message>
    <message>
        <source>Remote-IP</source>
        <translation>Remote IP</translation>
    </message>
    <message>
        <source>SLX Timer in</source>
        <translation>SLX timer in</translation>
    </message>
    <message>
        <source>SLX Timer out</source>
        <translation>SLX timer out</translation>
    </message>
    <message>
        <source>CX-Remote</source>
        <translation>CX remote</translation>
    </message>
    <message>
        <source>MA-Net-Remote</source>
        <translation>MA-Net remote</translation>
    </message>
    <message>
        <source>Phasenanschluss L1</source>
        <translation>Phase connection L1</translation>
    </message>
    <message>
        <source>Phasenanschluss L2</source>
        <translation>Phase connection L2</translation>
    </message>
    <message>
        <source>Phasenanschluss L3</source>
        <translation>Phase connection L3</translation>
    </message>
    <message>
        <source>Maximalstrom je Würfel</source>
        <translation>Maximum current per cube</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Bypass-Zeit der Relais</source>
        <translation>Relay bypass time</translation>
    </message>
    <message>
        <source>Bypass-Level der Relais</source>
        <translation>Relay bypass level</translation>
    </message>
    <message>
        <source>Displaydrehung</source>
        <translation>Display rotation</translation>
    </message>
    <message>
        <source>Drehgeber invertiert</source>
        <translation>Encoder inverted</translation>
    </message>
    <message>
        <source>DMX Timeout OUT</source>
        <translation>DMX Timeout OUT</translation>
    </message>
    <message>
        <source>DMX-Startcode</source>
        <translation>DMX start code</translation>
    </message>
    <message>
        <source>DMX-IN-Priorität</source>
        <translation>DMX IN priority</translation>
    </message>
    <message>
        <source>Port %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>Port IN %1</source>
        <translation>Port IN %1</translation>
    </message>
    <message>
        <source>Puffer %1</source>
        <translation>Buffer %1</translation>
    </message>
    <message>
        <source>Dimmer %1</source>
        <translation>Dimmer %1</translation>
    </message>
    <message>
        <source>Relais %1</source>
        <translation>Relay %1</translation>
    </message>
    <message>
        <source>Optionales Relais %1</source>
        <translation>Optional relay %1</translation>
    </message>
    <message>
        <source>PSU %1</source>
        <translation>PSU %1</translation>
    </message>
    <message>
        <source>Slave-Gerät %1</source>
        <translation>Slave device %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>SettingsPacket</name>
    <message>
        <source>Scope: länger als die %1 Bytes des Felds, gesendet wird &quot;%2&quot;.</source>
        <translation>Scope: longer than the field&apos;s %1 bytes, sending &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 (zweiter Teil)</source>
        <translation>%1 (second part)</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Universumstabelle</source>
        <translation>universe table</translation>
    </message>
    <message>
        <source>Universumsindex</source>
        <translation>universe index</translation>
    </message>
    <message>
        <source>RDM-Optionen</source>
        <translation>RDM options</translation>
    </message>
    <message>
        <source>Puffer nicht vollständig gemeldet</source>
        <translation>buffers not fully reported</translation>
    </message>
    <message>
        <source>Ports nicht vollständig gemeldet</source>
        <translation>ports not fully reported</translation>
    </message>
    <message>
        <source>Ausgänge nicht vollständig gemeldet</source>
        <translation>outputs not fully reported</translation>
    </message>
    <message>
        <source>kein Einstellungspaket für dieses Produkt</source>
        <translation>no settings packet for this product</translation>
    </message>
    <message>
        <source>Gerätedaten nicht vollständig gemeldet</source>
        <translation>device data not fully reported</translation>
    </message>
    <message>
        <source>die Einstellungen stammen von einem anderen Produkt</source>
        <translation>the settings come from another product</translation>
    </message>
    <message>
        <source>PSU %1</source>
        <translation>PSU %1</translation>
    </message>
    <message>
        <source>Puffer %1</source>
        <translation>Buffer %1</translation>
    </message>
</context>
<context>
    <name>StartWindow</name>
    <message>
        <source>IP-Einstellungen</source>
        <translation>IP-Configuration</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Fortfahren</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Netzwerkadapter</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Adressbereiche</source>
        <translation>Address range</translation>
    </message>
    <message>
        <source>Subnetz</source>
        <translation>Subnet</translation>
    </message>
    <message>
        <source>Kein Netzwerkadapter gefunden</source>
        <translation>No network adapter found</translation>
    </message>
    <message>
        <source>Die Adressen des Netzwerkadapters konnten nicht geändert werden (fehlende Berechtigung?).</source>
        <translation>The addresses of the network adapter could not be changed (missing permission?).</translation>
    </message>
</context>
<context>
    <name>TextRoom</name>
    <message>
        <source>Das Feld hält höchstens %1 Bytes; Umlaute und andere Zeichen außerhalb von ASCII belegen je zwei oder mehr.</source>
        <translation>The field holds at most %1 bytes; umlauts and other characters outside ASCII take two or more each.</translation>
    </message>
    <message>
        <source>Das Feld hält höchstens %1 Zeichen.</source>
        <translation>The field holds at most %1 characters.</translation>
    </message>
</context>
<context>
    <name>TFTPCLIENT</name>
    <message>
        <source>Cues via TFTP</source>
        <translation>Cues via TFTP</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Pfad</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Durchsuchen</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Auswählen</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Get Cues</source>
        <translation>Get Cues</translation>
    </message>
    <message>
        <source>Put Cue</source>
        <translation>Put Cue</translation>
    </message>
    <message>
        <source>OPCODE Unbekannt</source>
        <translation>OPCODE unknown</translation>
    </message>
    <message>
        <source>UDP-Port %1 ist belegt.</source>
        <translation>UDP port %1 is in use.</translation>
    </message>
    <message>
        <source>Ungültiger Port.</source>
        <translation>Invalid port.</translation>
    </message>
    <message>
        <source>Ungültige IP-Adresse.</source>
        <translation>Invalid IP address.</translation>
    </message>
    <message>
        <source>Ungültiger Dateiname.</source>
        <translation>Invalid file name.</translation>
    </message>
    <message>
        <source>Ungültiger Ordner.</source>
        <translation>Invalid folder.</translation>
    </message>
    <message>
        <source>Senden erfolgreich!</source>
        <translation>Sent successfully!</translation>
    </message>
    <message>
        <source>Datei empfangen!</source>
        <translation>File received!</translation>
    </message>
    <message>
        <source>%1 Cue-Dateien empfangen.</source>
        <translation>%1 cue files received.</translation>
    </message>
    <message>
        <source>Pfad auswählen</source>
        <translation>Select path</translation>
    </message>
    <message>
        <source>Datei auswählen</source>
        <translation>Select file</translation>
    </message>
    <message>
        <source>Binary File (*.bin)</source>
        <translation>Binary File (*.bin)</translation>
    </message>
</context>
<context>
    <name>Transfer</name>
    <message>
        <source>%1: Porteinstellungen nicht übernommen, %2.</source>
        <translation>%1: port settings not taken, %2.</translation>
    </message>
    <message>
        <source>%1: Das Einstellungspaket schaltet die Art-Net-Fernsteuerung des Geräts ein, wie die Einstellungen sie halten.</source>
        <translation>%1: the settings packet switches the device's Art-Net remote control on, as the settings hold it.</translation>
    </message>
    <message>
        <source>%1: Die Einstellungen halten die Art-Net-Fernsteuerung aus; das Einstellungspaket schaltet sie am Gerät dennoch ein (jedes Einstellungspaket schaltet sie ein).</source>
        <translation>%1: the settings hold Art-Net remote control off; the settings packet switches it on at the device all the same (every settings packet switches it on).</translation>
    </message>
    <message>
        <source>%1: Die Einstellungen halten die Art-Net-Fernsteuerung aus; das Gerät behält sie eingeschaltet (jedes Einstellungspaket schaltet sie ein).</source>
        <translation>%1: the settings hold Art-Net remote control off; the device keeps it on (every settings packet switches it on).</translation>
    </message>
    <message>
        <source>%1: nicht gesendet, das Gerät hat keine IP-Adresse.</source>
        <translation>%1: not sent, the device has no IP address.</translation>
    </message>
    <message>
        <source>%1: Einstellungen nicht gesendet, die Antwort des Geräts wurde noch nicht gelesen.</source>
        <translation>%1: settings not sent, the device&apos;s reply has not been read yet.</translation>
    </message>
    <message>
        <source>%1: Einstellungen nicht gesendet, die neue IP-Adresse ist ungültig.</source>
        <translation>%1: settings not sent, the new IP address is invalid.</translation>
    </message>
    <message>
        <source>%1: Einstellungen nicht gesendet, %2.</source>
        <translation>%1: settings not sent, %2.</translation>
    </message>
    <message>
        <source>%1: Die Porteinstellungen des Geräts wurden nicht übertragen (seine Firmware nimmt sie nicht an).</source>
        <translation>%1: The device&apos;s port settings were not transferred (its firmware does not take them).</translation>
    </message>
    <message>
        <source>%1: Porteinstellungen nicht gesendet, %2.</source>
        <translation>%1: port settings not sent, %2.</translation>
    </message>
    <message>
        <source>die Bearbeitung begann, bevor die Ports des Geräts gelesen waren; „Verwerfen“ zeigt die gelesenen Ports</source>
        <translation>editing began before the device&apos;s ports were read; “Discard” shows the read ports</translation>
    </message>
    <message>
        <source>%1: Dimmereinstellungen nicht gesendet, die Antwort des Dimmers wurde noch nicht gelesen.</source>
        <translation>%1: dimmer settings not sent, the dimmer&apos;s reply has not been read yet.</translation>
    </message>
    <message>
        <source>%1: Dimmereinstellungen nicht gesendet, %2.</source>
        <translation>%1: dimmer settings not sent, %2.</translation>
    </message>
    <message>
        <source>%1: Buseinstellungen nicht gesendet, die Antwort des Geräts wurde noch nicht gelesen.</source>
        <translation>%1: bus settings not sent, the device&apos;s reply has not been read yet.</translation>
    </message>
    <message>
        <source>%1: Buseinstellungen nicht gesendet, %2.</source>
        <translation>%1: bus settings not sent, %2.</translation>
    </message>
    <message>
        <source>%1: nicht gesendet, an der Adresse %2 antwortet ein anderes Gerät (MAC %3) als das, von dem die Einstellungen stammen (MAC %4).</source>
        <translation>%1: not sent, another device (MAC %3) answers at address %2 than the one the settings were taken from (MAC %4).</translation>
    </message>
    <message>
        <source>%1: Änderungen nicht gesendet: kein Paket überträgt %2.</source>
        <translation>%1: changes not sent: no packet carries %2.</translation>
    </message>
    <message>
        <source>%1: Porteinstellungen nicht gesendet, das Einstellungspaket trägt diese Änderung nicht.</source>
        <translation>%1: Port settings not sent, the settings packet does not carry this change.</translation>
    </message>
    <message>
        <source>%1: Porteinstellungen mit den Einstellungen gesendet.</source>
        <translation>%1: Port settings sent with the settings.</translation>
    </message>
    <message>
        <source>%1: Eingangspriorität nicht gesendet, die Porteinstellungen dieser Firmware tragen sie nicht.</source>
        <translation>%1: Input priority not sent, the port settings of this firmware do not carry it.</translation>
    </message>
    <message>
        <source>%1: Port %2, %3: als %4 gesendet, genauer nimmt das Gerät die Zeit nicht.</source>
        <translation>%1: port %2, %3: sent as %4, the device takes the time no more precisely.</translation>
    </message>
    <message>
        <source>%1: Port %2, %3 nicht gesendet, die Zeitangabe ist nicht lesbar; das Gerät behält %4.</source>
        <translation>%1: port %2, %3 not sent, the time cannot be read; the device keeps %4.</translation>
    </message>
    <message>
        <source>%1: %2: als %3 gesendet, %4 kann das Gerät nicht halten.</source>
        <translation>%1: %2: sent as %3; the device cannot hold %4.</translation>
    </message>
</context>
<context>
    <name>TransferController</name>
    <message>
        <source>Während der Übertragung der Gerätedaten nicht möglich.</source>
        <translation>Not possible while device data are being transferred.</translation>
    </message>
    <message>
        <source>Gerätedaten werden übertragen...</source>
        <translation>Transferring device data...</translation>
    </message>
    <message>
        <source>%1: nicht gesendet, das Senden ist fehlgeschlagen.</source>
        <translation>%1: not sent, sending failed.</translation>
    </message>
    <message>
        <source>%1: nicht gesendet, das Gerät hat auf die Abfrage vor dem Senden nicht geantwortet; die Änderungen bleiben vorgemerkt.</source>
        <translation>%1: not sent, the device did not answer the request before sending; the changes stay pending.</translation>
    </message>
    <message>
        <source>Übertragen der Gerätedaten beendet. Warte auf Rückmeldung...</source>
        <translation>Transfer of device data finished. Waiting for a reply...</translation>
    </message>
    <message>
        <source>Übertragen der Gerätedaten beendet.</source>
        <translation>Transfer of device data finished.</translation>
    </message>
</context>
<context>
    <name>advancedportconfig</name>
    <message>
        <source>aus</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>ein</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>Erweiterte Portkonfiguration</source>
        <translation>Advanced Portconfiguration</translation>
    </message>
    <message>
        <source>PSU</source>
        <translation>PSU</translation>
    </message>
    <message>
        <source>Maximaler Strom</source>
        <translation>Maximum current</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;DMX-Adresse für die Steuerung des PSU-Ports&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;DMX-address that controls the output of the PSU-Port&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>DMX-Kanal</source>
        <translation>DMX-Channel</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Schaltverhalten:&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;aus = PSU-Port ausgeschaltet&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;ein = PSU immer angeschaltet (ausschließlich für Servicezwecke!)&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Sense = automatisches Abschalten der PSU bei Überschreitung des Maximalstroms&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;DMX = PSU wird von DMX aktiviert&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Switching behavior:&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;OFF = PSU-Port turned off&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;ON = PSU always on (only for Service!)&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Sense = Turn off PSU automatically when maximum current is exceeded&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;DMX = PSU is activated by DMX&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Controlmode</source>
        <translation>Controlmode</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Aktiviere die Ausgabe des anliegenden DMX-Signals in Form von Netzwerkpaketen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Activate network output of physical DMX-signal&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Netzwerkausgabe aktiviert</source>
        <translation>Network activated</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Subnet</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>Universe</translation>
    </message>
    <message>
        <source>Mergemode</source>
        <translation>Mergemode</translation>
    </message>
    <message>
        <source>Verhalten ohne Signal</source>
        <translation>Data loss behavior</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;aus = nach Verlust des Signals wird die Datenübertragung am Port beendet&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;ZERO = nach Verlust des Signals werden alle Werte auf 0 gesetzt und weiterhin übertragen&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;HOLD = nach Verlust des Signals werden die zuletzt erhaltenen Werte weiterhin übertragen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;OFF = Port ends data transmission after signal is lost&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;ZERO = Port sets all values to 0 and continues transmission after signal is lost&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;HOLD = Port keeps transmitting last known values after signal is lost&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Erkennung von RDM-Geräten am DMX-Port&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Detection of RDM-Devices connected to this DMX-Port&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>RDM-Discovery </source>
        <translation>RDM-Discovery </translation>
    </message>
    <message>
        <source>RDM  </source>
        <translation>RDM  </translation>
    </message>
    <message>
        <source>TX Subnet</source>
        <translation>TX Subnet</translation>
    </message>
    <message>
        <source>Priorität</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>TX Universe</source>
        <translation>TX Universe</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Erweiterte Portkonfiguration Dimmer</source>
        <translation>Advanced Portconfiguration Dimmer</translation>
    </message>
    <message>
        <source>Erweiterte Portkonfiguration Port </source>
        <translation>Advanced Portconfiguration Port </translation>
    </message>
    <message>
        <source> physischer </source>
        <translation> physical </translation>
    </message>
    <message>
        <source>Primäre 24V &lt;  2V, 
</source>
        <translation>Primary 24V &lt;  2V; 
</translation>
    </message>
    <message>
        <source>Primäre 24V &lt; 20V, 
</source>
        <translation>Primary 24V &lt; 20V; 
</translation>
    </message>
    <message>
        <source>Primäre 24V &gt; 26V, 
</source>
        <translation>Primary 24V &gt; 26V; 
</translation>
    </message>
    <message>
        <source>Sekundäre 24V &lt; 18V, 
</source>
        <translation>Secondary 24V &lt; 18V; 
</translation>
    </message>
    <message>
        <source>Sekundäre 24V &gt; 26V, 
</source>
        <translation>Secondary 24V &gt; 26V; 
</translation>
    </message>
    <message>
        <source>Strom &lt; 0,1A, </source>
        <translation>Current &lt; 0.1A, </translation>
    </message>
    <message>
        <source>Strom &gt; Maximalstrom, </source>
        <translation>Current &gt; Maximum current, </translation>
    </message>
    <message>
        <source>Kurzschluss oder keine Last auf Switch, </source>
        <translation>Short circuit or no load on switch, </translation>
    </message>
    <message>
        <source>Switch An, </source>
        <translation>Switch on, </translation>
    </message>
    <message>
        <source>keine Last, </source>
        <translation>no load, </translation>
    </message>
    <message>
        <source>normale Last, </source>
        <translation>normal load, </translation>
    </message>
    <message>
        <source>Überlast, </source>
        <translation>Overload, </translation>
    </message>
    <message>
        <source>Keine Primärspannung, </source>
        <translation>No primary voltage, </translation>
    </message>
    <message>
        <source>Kurzschluss oder Temperaturfehler, </source>
        <translation>Short circuit or temperature error, </translation>
    </message>
    <message>
        <source>Kurzschluss gegen Vcc, </source>
        <translation>Short circuit to Vcc, </translation>
    </message>
    <message>
        <source>Spannungsbereichsfehler, </source>
        <translation>Voltage range error, </translation>
    </message>
    <message>
        <source>Messwerte: </source>
        <translation>Measured values: </translation>
    </message>
    <message>
        <source>
Ergebnis: </source>
        <translation>
Result: </translation>
    </message>
    <message>
        <source>
Sekundäre Spannung: </source>
        <translation>
Secondary voltage: </translation>
    </message>
    <message>
        <source>
PSU Strom: </source>
        <translation>
PSU Power: </translation>
    </message>
</context>
<context>
    <name>PacketField</name>
    <message>
        <source>Master Adresse</source>
        <translation>Master address</translation>
    </message>
    <message>
        <source>Slotzeit des Busses</source>
        <translation>Bus slot time</translation>
    </message>
    <message>
        <source>kleinste Stationsverzögerung</source>
        <translation>Smallest station delay</translation>
    </message>
    <message>
        <source>größte Stationsverzögerung</source>
        <translation>Largest station delay</translation>
    </message>
    <message>
        <source>Ruhezeit des Busses</source>
        <translation>Bus quiet time</translation>
    </message>
    <message>
        <source>Einschwingzeit des Busses</source>
        <translation>Bus setup time</translation>
    </message>
    <message>
        <source>Lückenaktualisierungsfaktor</source>
        <translation>Gap update factor</translation>
    </message>
    <message>
        <source>höchste Stationsadresse</source>
        <translation>Highest station address</translation>
    </message>
    <message>
        <source>Wiederholungen</source>
        <translation>Retries</translation>
    </message>
    <message>
        <source>kleinster Slave-Abstand</source>
        <translation>Smallest slave interval</translation>
    </message>
    <message>
        <source>Abfrage-Timeout</source>
        <translation>Poll timeout</translation>
    </message>
    <message>
        <source>Datenkontrollzeit</source>
        <translation>Data control time</translation>
    </message>
    <message>
        <source>Slave Watchdog Time</source>
        <translation>Slave Watchdog Time</translation>
    </message>
    <message>
        <source>DMX Kanäle</source>
        <translation>DMX channels</translation>
    </message>
    <message>
        <source>Geräteanzahl</source>
        <translation>Number of devices</translation>
    </message>
    <message>
        <source>Bügelstartadresse</source>
        <translation>Yoke-startaddress</translation>
    </message>
    <message>
        <source>Anzahl beweglicher Achsen</source>
        <translation>Number of movable axes</translation>
    </message>
    <message>
        <source>DMX-Startadresse</source>
        <translation>DMX-startaddress</translation>
    </message>
    <message>
        <source>Anzahl der DMX-Kreise</source>
        <translation>Number of DMX-channels</translation>
    </message>
    <message>
        <source>Puffer für MA Trigger</source>
        <translation>Buffer for MA-Trigger</translation>
    </message>
    <message>
        <source>Triggerkanal Senden</source>
        <translation>Trigger channel send</translation>
    </message>
    <message>
        <source>Triggerkanal Empfangen</source>
        <translation>Trigger channel receive</translation>
    </message>
    <message>
        <source>Parameterset</source>
        <translation>Parameterset</translation>
    </message>
    <message>
        <source>Bügelkanäle DMX Puffer</source>
        <translation>Yoke channels DMX buffer</translation>
    </message>
    <message>
        <source>Bügelkanäle Startadresse</source>
        <translation>Yoke channels start address</translation>
    </message>
    <message>
        <source>Zusatzkreise DMX Puffer</source>
        <translation>Additional channels DMX buffer</translation>
    </message>
    <message>
        <source>Zusatzkreise Startadresse</source>
        <translation>Additional channels start address</translation>
    </message>
    <message>
        <source>Anzahl der Zusatzkreise</source>
        <translation>Number of additional channels</translation>
    </message>
    <message>
        <source>Teleskopnummer</source>
        <translation>Telescope number</translation>
    </message>
    <message>
        <source>IO-Typ</source>
        <translation>IO-type</translation>
    </message>
    <message>
        <source>Nominalspannung</source>
        <translation>Nominal voltage</translation>
    </message>
    <message>
        <source>Maximalstrom L1</source>
        <translation>Maximum current L1</translation>
    </message>
    <message>
        <source>Maximalstrom L2</source>
        <translation>Maximum current L2</translation>
    </message>
    <message>
        <source>Maximalstrom L3</source>
        <translation>Maximum current L3</translation>
    </message>
    <message>
        <source>Maximalstrom</source>
        <translation>Maximum current</translation>
    </message>
    <message>
        <source>Spannungskalibrierung L1</source>
        <translation>Voltage calibration L1</translation>
    </message>
    <message>
        <source>Spannungskalibrierung L2</source>
        <translation>Voltage calibration L2</translation>
    </message>
    <message>
        <source>Spannungskalibrierung L3</source>
        <translation>Voltage calibration L3</translation>
    </message>
    <message>
        <source>Maximalstrom pro Cube</source>
        <translation>Maximum current per cube</translation>
    </message>
    <message>
        <source>Bypass-Zeit</source>
        <translation>Bypass time</translation>
    </message>
    <message>
        <source>Bypass-Level</source>
        <translation>Bypass level</translation>
    </message>
    <message>
        <source>DMX-Adresse</source>
        <translation>DMX-address</translation>
    </message>
    <message>
        <source>Switch Level</source>
        <translation>Switch Level</translation>
    </message>
    <message>
        <source>MinLevel</source>
        <translation>MinLevel</translation>
    </message>
    <message>
        <source>MaxLevel</source>
        <translation>MaxLevel</translation>
    </message>
    <message>
        <source>Backup Level</source>
        <translation>Backup Level</translation>
    </message>
    <message>
        <source>Manual set Level</source>
        <translation>Manual set Level</translation>
    </message>
    <message>
        <source>DMX Timeout OUT</source>
        <translation>DMX Timeout OUT</translation>
    </message>
    <message>
        <source>DMX Timeout IN</source>
        <translation>DMX Timeout IN</translation>
    </message>
    <message>
        <source>Sendeprotokoll-Länge</source>
        <translation>Protocol send length</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Subnet</translation>
    </message>
    <message>
        <source>RX Universe</source>
        <translation>RX Universe</translation>
    </message>
    <message>
        <source>TX Subnet</source>
        <translation>TX Subnet</translation>
    </message>
    <message>
        <source>TX Universe</source>
        <translation>TX Universe</translation>
    </message>
    <message>
        <source>Artnet 3 Netzwerk</source>
        <translation>Art-Net 3 Network</translation>
    </message>
    <message>
        <source>Licht Timeout</source>
        <translation>Light Timeout</translation>
    </message>
    <message>
        <source>Bytelänge</source>
        <translation>Byte-length</translation>
    </message>
    <message>
        <source>Syslog Port</source>
        <translation>Syslog Port</translation>
    </message>
    <message>
        <source>Broker Port</source>
        <translation>Broker Port</translation>
    </message>
    <message>
        <source>DMX Framerate</source>
        <translation>DMX Framerate</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Discovery-Intervall</source>
        <translation>Discovery-interval</translation>
    </message>
    <message>
        <source>DMX Protokolllänge</source>
        <translation>DMX Protocol length</translation>
    </message>
    <message>
        <source>Remote Timeout</source>
        <translation>Remote Timeout</translation>
    </message>
    <message>
        <source>Maximaler Strom</source>
        <translation>Maximum current</translation>
    </message>
    <message>
        <source>Überstrom Abschaltzeit</source>
        <translation>Overcurrent Shutdowntime</translation>
    </message>
    <message>
        <source>DMX-Kanal</source>
        <translation>DMX-Channel</translation>
    </message>
    <message>
        <source>Warntemperatur</source>
        <translation>Warning temperature</translation>
    </message>
    <message>
        <source>Abschalttemperatur</source>
        <translation>Shutdown temperature</translation>
    </message>
    <message>
        <source>Profibus Adresse</source>
        <translation>Profibus address</translation>
    </message>
    <message>
        <source>Priority Filter</source>
        <translation>Priority Filter</translation>
    </message>
    <message>
        <source>SLX Timer in</source>
        <translation>SLX Timer in</translation>
    </message>
    <message>
        <source>SLX Timer out</source>
        <translation>SLX Timer out</translation>
    </message>
    <message>
        <source>Dim in</source>
        <translation>Dim in</translation>
    </message>
    <message>
        <source>Dim out</source>
        <translation>Dim out</translation>
    </message>
    <message>
        <source>Break Time</source>
        <translation>Break Time</translation>
    </message>
    <message>
        <source>MAB Time</source>
        <translation>MAB Time</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>Universe</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>unbekannter Fehler</source>
        <translation>unknown error</translation>
    </message>
</context>
<context>
    <name>ReadLimits</name>
    <message>
        <source>%1 ist %2.</source>
        <translation>%1 is %2.</translation>
    </message>
    <message>
        <source>Gerätelisten</source>
        <translation>device lists</translation>
    </message>
    <message>
        <source>Gerätedateien</source>
        <translation>device files</translation>
    </message>
    <message>
        <source>Parametersets</source>
        <translation>parameter sets</translation>
    </message>
    <message>
        <source>Patchlisten</source>
        <translation>patch lists</translation>
    </message>
    <message>
        <source>Firmwaredateien</source>
        <translation>firmware files</translation>
    </message>
    <message>
        <source>Cue-Dateien</source>
        <translation>cue files</translation>
    </message>
    <message>
        <source>größer als %1, die Grenze für %2</source>
        <translation>larger than %1, the limit for %2</translation>
    </message>
    <message>
        <source>mehr als %1 Elemente, die Grenze für %2</source>
        <translation>more than %1 elements, the limit for %2</translation>
    </message>
    <message>
        <source>mehr als %1 Elemente für ein Gerät, die Grenze für %2</source>
        <translation>more than %1 elements for one device, the limit for %2</translation>
    </message>
    <message>
        <source>mehr als %1 Ebenen ineinander, die Grenze für %2</source>
        <translation>more than %1 levels nested, the limit for %2</translation>
    </message>
    <message>
        <source>Datei zu groß</source>
        <translation>File too large</translation>
    </message>
</context>
</TS>
