<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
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
    <name>Device</name>
    <message>
        <source>unbestimmt</source>
        <translation>unspecified</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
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
        <source>OFF</source>
        <translation>OFF</translation>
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
        <translation>unspecified</translation>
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
        <source>ArtPoll inaktiv: Port 6454 belegt</source>
        <translation>ArtPoll inactive: port 6454 in use</translation>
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
        <translation>Show number of (active) devices seperately</translation>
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
</context>
<context>
    <name>QuvReply</name>
    <message>
        <source> Tage </source>
        <translation> days </translation>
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
</TS>
