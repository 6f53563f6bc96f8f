<?php
// A CalDAV server on Debian's SabreDAV (php-sabre-dav) for the sync's
// tests, run by PHP's own web server: php -S 127.0.0.1:PORT sabredav_server.php.
// Its calendars live in the SQLite database named by SE_SABRE_DATABASE,
// made here on the first request; one user, anna, with Basic
// authentication. Calendars are made with MKCALENDAR under
// /calendars/anna/.
error_reporting(E_ERROR | E_PARSE);
ini_set('display_errors', '0');
date_default_timezone_set('UTC');
require_once 'Sabre/autoload.php';

$database = getenv('SE_SABRE_DATABASE');
if ($database === false || $database === '') {
    http_response_code(500);
    echo "SE_SABRE_DATABASE is not set\n";
    exit;
}
$fresh = !file_exists($database);
$pdo = new \PDO('sqlite:' . $database);
$pdo->setAttribute(\PDO::ATTR_ERRMODE, \PDO::ERRMODE_EXCEPTION);
$pdo->exec('PRAGMA busy_timeout = 5000');
if ($fresh) {
    $pdo->exec('CREATE TABLE IF NOT EXISTS calendarobjects (id INTEGER PRIMARY KEY ASC, calendardata BLOB, uri TEXT,
        calendarid INTEGER, lastmodified INTEGER, etag TEXT, size INTEGER, componenttype TEXT,
        firstoccurence INTEGER, lastoccurence INTEGER)');
    $pdo->exec('CREATE TABLE IF NOT EXISTS calendars (id INTEGER PRIMARY KEY ASC, principaluri TEXT, displayname TEXT,
        uri TEXT, ctag INTEGER, description TEXT, calendarorder INTEGER, calendarcolor TEXT, timezone TEXT,
        components TEXT, transparent BOOL)');
    $pdo->exec('CREATE TABLE IF NOT EXISTS principals (id INTEGER PRIMARY KEY ASC, uri TEXT, email TEXT,
        displayname TEXT, vcardurl TEXT, UNIQUE(uri))');
    $pdo->exec('CREATE TABLE IF NOT EXISTS groupmembers (id INTEGER PRIMARY KEY ASC, principal_id INTEGER,
        member_id INTEGER, UNIQUE(principal_id, member_id))');
    foreach (['principals/anna', 'principals/anna/calendar-proxy-read', 'principals/anna/calendar-proxy-write'] as $uri) {
        $pdo->prepare('INSERT OR IGNORE INTO principals (uri, email, displayname) VALUES (?, ?, ?)')
            ->execute([$uri, null, null]);
    }
}

// The one user and password of the tests.
class TestUsers extends \Sabre\DAV\Auth\Backend\AbstractBasic {
    protected function validateUserPass($username, $password) {
        return $username === 'anna' && $password === 's3cret-pass';
    }
}

$principals = new \Sabre\DAVACL\PrincipalBackend\PDO($pdo);
$calendars = new \Sabre\CalDAV\Backend\PDO($pdo);
$server = new \Sabre\DAV\Server([
    new \Sabre\CalDAV\Principal\Collection($principals),
    new \Sabre\CalDAV\CalendarRootNode($principals, $calendars),
]);
$server->setBaseUri('/');
$server->addPlugin(new \Sabre\DAV\Auth\Plugin(new TestUsers(), 'tests'));
$server->addPlugin(new \Sabre\DAVACL\Plugin());
$server->addPlugin(new \Sabre\CalDAV\Plugin());
$server->exec();
